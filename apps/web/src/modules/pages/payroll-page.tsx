import { InterimPage } from '@/core/pages/interim-page';

export function PayrollPage() {
  return <InterimPage page="PayrollPage" />;
}
