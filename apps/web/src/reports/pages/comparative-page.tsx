import { InterimPage } from '@/core/pages/interim-page';

export function ComparativePage() {
  return <InterimPage page="ComparativePage" />;
}
