import { InterimPage } from '@/core/pages/interim-page';

export function ReceiptsList() {
  return <InterimPage page="ReceiptsList" />;
}
