import { InterimPage } from '@/core/pages/interim-page';

export function JournalList() {
  return <InterimPage page="JournalList" />;
}
