import { InterimPage } from '@/core/pages/interim-page';

export function CustomerDetailPage() {
  return <InterimPage page="CustomerDetailPage" />;
}
