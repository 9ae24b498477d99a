import { InterimPage } from '@/core/pages/interim-page';

export function SupplierPaymentDetailPage() {
  return <InterimPage page="SupplierPaymentDetailPage" />;
}
