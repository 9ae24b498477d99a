import { InterimPage } from '@/core/pages/interim-page';

export function SupplierPaymentFormPage() {
  return <InterimPage page="SupplierPaymentFormPage" />;
}
