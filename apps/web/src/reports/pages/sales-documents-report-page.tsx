import { InterimPage } from '@/core/pages/interim-page';

export function SalesDocumentsReportPage() {
  return <InterimPage page="SalesDocumentsReportPage" />;
}
