import { InterimPage } from '@/core/pages/interim-page';

export function PublicInvoicePage() {
  return <InterimPage page="PublicInvoicePage" />;
}
