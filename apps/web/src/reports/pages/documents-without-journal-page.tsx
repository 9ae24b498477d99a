import { InterimPage } from '@/core/pages/interim-page';

export function DocumentsWithoutJournalPage() {
  return <InterimPage page="DocumentsWithoutJournalPage" />;
}
