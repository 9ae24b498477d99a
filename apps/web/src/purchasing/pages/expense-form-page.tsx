import { InterimPage } from '@/core/pages/interim-page';

export function ExpenseFormPage() {
  return <InterimPage page="ExpenseFormPage" />;
}
