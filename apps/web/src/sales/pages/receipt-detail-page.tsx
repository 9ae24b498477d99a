import { InterimPage } from '@/core/pages/interim-page';

export function ReceiptDetailPage() {
  return <InterimPage page="ReceiptDetailPage" />;
}
