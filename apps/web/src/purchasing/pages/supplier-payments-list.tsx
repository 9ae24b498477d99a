import { InterimPage } from '@/core/pages/interim-page';

export function SupplierPaymentsList() {
  return <InterimPage page="SupplierPaymentsList" />;
}
