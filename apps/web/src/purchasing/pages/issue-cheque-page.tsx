import { InterimPage } from '@/core/pages/interim-page';

export function IssueChequePage() {
  return <InterimPage page="IssueChequePage" />;
}
