import { InterimPage } from '@/core/pages/interim-page';

export function VatReportPage() {
  return <InterimPage page="VatReportPage" />;
}
