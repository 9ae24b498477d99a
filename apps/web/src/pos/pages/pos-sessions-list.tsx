import { InterimPage } from '@/core/pages/interim-page';

export function PosSessionsList() {
  return <InterimPage page="PosSessionsList" />;
}
