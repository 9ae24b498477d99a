import { InterimPage } from '@/core/pages/interim-page';

export function PurchaseOrderFormPage() {
  return <InterimPage page="PurchaseOrderFormPage" />;
}
