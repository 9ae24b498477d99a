import { InterimPage } from '@/core/pages/interim-page';

export function V2NotEnabled() {
  return <InterimPage page="V2NotEnabled" />;
}
