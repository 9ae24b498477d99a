import { InterimPage } from '@/core/pages/interim-page';

export function HandoffToLivePage() {
  return <InterimPage page="HandoffToLivePage" />;
}
