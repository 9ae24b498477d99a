import { InterimPage } from '@/core/pages/interim-page';

export function ExpenseDetailPage() {
  return <InterimPage page="ExpenseDetailPage" />;
}
