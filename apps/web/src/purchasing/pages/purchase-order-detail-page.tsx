import { InterimPage } from '@/core/pages/interim-page';

export function PurchaseOrderDetailPage() {
  return <InterimPage page="PurchaseOrderDetailPage" />;
}
