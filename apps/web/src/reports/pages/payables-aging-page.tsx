import { InterimPage } from '@/core/pages/interim-page';

export function PayablesAgingPage() {
  return <InterimPage page="PayablesAgingPage" />;
}
