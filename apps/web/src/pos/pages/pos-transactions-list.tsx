import { InterimPage } from '@/core/pages/interim-page';

export function PosTransactionsList() {
  return <InterimPage page="PosTransactionsList" />;
}
