import { InterimPage } from '@/core/pages/interim-page';

export function FinishSetup() {
  return <InterimPage page="FinishSetup" />;
}
