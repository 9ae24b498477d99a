import { InterimPage } from '@/core/pages/interim-page';

export function V2Unverified() {
  return <InterimPage page="V2Unverified" />;
}
