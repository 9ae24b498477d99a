import { InterimPage } from '@/core/pages/interim-page';

export function PosSalesReportPage() {
  return <InterimPage page="PosSalesReportPage" />;
}
