import { InterimPage } from '@/core/pages/interim-page';

export function ProfitReportPage() {
  return <InterimPage page="ProfitReportPage" />;
}
