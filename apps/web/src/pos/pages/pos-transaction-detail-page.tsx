import { InterimPage } from '@/core/pages/interim-page';

export function PosTransactionDetailPage() {
  return <InterimPage page="PosTransactionDetailPage" />;
}
