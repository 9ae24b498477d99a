import { InterimPage } from '@/core/pages/interim-page';

export function PosRefundPage() {
  return <InterimPage page="PosRefundPage" />;
}
