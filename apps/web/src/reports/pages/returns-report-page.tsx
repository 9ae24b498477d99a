import { InterimPage } from '@/core/pages/interim-page';

export function ReturnsReportPage() {
  return <InterimPage page="ReturnsReportPage" />;
}
