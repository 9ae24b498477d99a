import { InterimPage } from '@/core/pages/interim-page';

export function DailyReportPage() {
  return <InterimPage page="DailyReportPage" />;
}
