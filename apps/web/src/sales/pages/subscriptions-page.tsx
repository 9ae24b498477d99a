import { InterimPage } from '@/core/pages/interim-page';

export function SubscriptionsPage() {
  return <InterimPage page="SubscriptionsPage" />;
}
