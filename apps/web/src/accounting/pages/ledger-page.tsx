import { InterimPage } from '@/core/pages/interim-page';

export function LedgerPage() {
  return <InterimPage page="LedgerPage" />;
}
