import { InterimPage } from '@/core/pages/interim-page';

export function OpeningBalancesPage() {
  return <InterimPage page="OpeningBalancesPage" />;
}
