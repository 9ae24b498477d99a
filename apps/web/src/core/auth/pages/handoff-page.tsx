import { InterimPage } from '@/core/pages/interim-page';

export function HandoffPage() {
  return <InterimPage page="HandoffPage" />;
}
