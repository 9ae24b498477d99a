import { InterimPage } from '@/core/pages/interim-page';

export function PublicQuotePage() {
  return <InterimPage page="PublicQuotePage" />;
}
