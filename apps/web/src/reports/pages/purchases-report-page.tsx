import { InterimPage } from '@/core/pages/interim-page';

export function PurchasesReportPage() {
  return <InterimPage page="PurchasesReportPage" />;
}
