import { InterimPage } from '@/core/pages/interim-page';

export function ReportsHub() {
  return <InterimPage page="ReportsHub" />;
}
