import { InterimPage } from '@/core/pages/interim-page';

export function PurchaseDetailPage() {
  return <InterimPage page="PurchaseDetailPage" />;
}
