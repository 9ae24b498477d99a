import { InterimPage } from '@/core/pages/interim-page';

export function StandaloneReturnPage() {
  return <InterimPage page="StandaloneReturnPage" />;
}
