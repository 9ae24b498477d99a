import { InterimPage } from '@/core/pages/interim-page';

export function FiscalYearsPage() {
  return <InterimPage page="FiscalYearsPage" />;
}
