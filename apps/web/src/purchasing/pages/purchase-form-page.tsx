import { InterimPage } from '@/core/pages/interim-page';

export function PurchaseFormPage() {
  return <InterimPage page="PurchaseFormPage" />;
}
