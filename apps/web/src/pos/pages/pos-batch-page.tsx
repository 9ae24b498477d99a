import { InterimPage } from '@/core/pages/interim-page';

export function PosBatchPage() {
  return <InterimPage page="PosBatchPage" />;
}
