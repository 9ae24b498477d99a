import { InterimPage } from '@/core/pages/interim-page';

export function ExpensesList() {
  return <InterimPage page="ExpensesList" />;
}
