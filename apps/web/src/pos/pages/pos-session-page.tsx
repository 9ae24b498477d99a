import { InterimPage } from '@/core/pages/interim-page';

export function PosSessionPage() {
  return <InterimPage page="PosSessionPage" />;
}
