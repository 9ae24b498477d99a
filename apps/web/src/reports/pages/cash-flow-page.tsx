import { InterimPage } from '@/core/pages/interim-page';

export function CashFlowPage() {
  return <InterimPage page="CashFlowPage" />;
}
