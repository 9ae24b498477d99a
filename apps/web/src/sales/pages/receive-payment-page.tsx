import { InterimPage } from '@/core/pages/interim-page';

export function ReceivePaymentPage() {
  return <InterimPage page="ReceivePaymentPage" />;
}
