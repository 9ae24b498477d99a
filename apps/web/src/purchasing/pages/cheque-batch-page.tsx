import { InterimPage } from '@/core/pages/interim-page';

export function ChequeBatchPage() {
  return <InterimPage page="ChequeBatchPage" />;
}
