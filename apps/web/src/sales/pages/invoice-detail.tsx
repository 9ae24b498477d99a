import { InterimPage } from '@/core/pages/interim-page';

export function InvoiceDetail() {
  return <InterimPage page="InvoiceDetail" />;
}
