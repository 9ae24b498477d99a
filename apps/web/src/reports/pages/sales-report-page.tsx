import { InterimPage } from '@/core/pages/interim-page';

export function SalesReportPage() {
  return <InterimPage page="SalesReportPage" />;
}
