import { InterimPage } from '@/core/pages/interim-page';

export function PurchasesList() {
  return <InterimPage page="PurchasesList" />;
}
