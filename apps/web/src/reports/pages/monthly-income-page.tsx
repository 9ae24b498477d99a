import { InterimPage } from '@/core/pages/interim-page';

export function MonthlyIncomePage() {
  return <InterimPage page="MonthlyIncomePage" />;
}
