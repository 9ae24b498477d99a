import { InterimPage } from '@/core/pages/interim-page';

export function AgingReportPage() {
  return <InterimPage page="AgingReportPage" />;
}
