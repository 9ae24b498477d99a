import { InterimPage } from '@/core/pages/interim-page';

export function StatementPage() {
  return <InterimPage page="StatementPage" />;
}
