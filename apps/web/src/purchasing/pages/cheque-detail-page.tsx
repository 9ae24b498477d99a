import { InterimPage } from '@/core/pages/interim-page';

export function ChequeDetailPage() {
  return <InterimPage page="ChequeDetailPage" />;
}
