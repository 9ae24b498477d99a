import { InterimPage } from '@/core/pages/interim-page';

export function ChequeClearingsPage() {
  return <InterimPage page="ChequeClearingsPage" />;
}
