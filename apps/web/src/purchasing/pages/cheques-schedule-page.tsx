import { InterimPage } from '@/core/pages/interim-page';

export function ChequesSchedulePage() {
  return <InterimPage page="ChequesSchedulePage" />;
}
