import { InterimPage } from '@/core/pages/interim-page';

export function AnalysisReportPage() {
  return <InterimPage page="AnalysisReportPage" />;
}
