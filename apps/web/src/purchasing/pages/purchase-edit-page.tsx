import { InterimPage } from '@/core/pages/interim-page';

export function PurchaseEditPage() {
  return <InterimPage page="PurchaseEditPage" />;
}
