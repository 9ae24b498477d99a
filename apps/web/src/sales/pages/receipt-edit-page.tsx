import { InterimPage } from '@/core/pages/interim-page';

export function ReceiptEditPage() {
  return <InterimPage page="ReceiptEditPage" />;
}
