import { InterimPage } from '@/core/pages/interim-page';

export function JournalDetailPage() {
  return <InterimPage page="JournalDetailPage" />;
}
