import { InterimPage } from '@/core/pages/interim-page';

export function HandoffBeginPage() {
  return <InterimPage page="HandoffBeginPage" />;
}
