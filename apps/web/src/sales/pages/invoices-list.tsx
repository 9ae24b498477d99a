import { InterimPage } from '@/core/pages/interim-page';

export function InvoicesList() {
  return <InterimPage page="InvoicesList" />;
}
