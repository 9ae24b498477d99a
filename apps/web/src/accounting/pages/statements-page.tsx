import { InterimPage } from '@/core/pages/interim-page';

export function StatementsPage() {
  return <InterimPage page="StatementsPage" />;
}
