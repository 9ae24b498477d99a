import { InterimPage } from '@/core/pages/interim-page';

export function ManualJournalPage() {
  return <InterimPage page="ManualJournalPage" />;
}
