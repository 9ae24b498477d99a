import { InterimPage } from '@/core/pages/interim-page';

export function CashierPage() {
  return <InterimPage page="CashierPage" />;
}
