import { InterimPage } from '@/core/pages/interim-page';

export function ToLiveHandoff() {
  return <InterimPage page="ToLiveHandoff" />;
}
