import { InterimPage } from '@/core/pages/interim-page';

export function InvoiceFormPage() {
  return <InterimPage page="InvoiceFormPage" />;
}
