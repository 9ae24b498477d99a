import { InterimPage } from '@/core/pages/interim-page';

export function PurchaseOrdersList() {
  return <InterimPage page="PurchaseOrdersList" />;
}
