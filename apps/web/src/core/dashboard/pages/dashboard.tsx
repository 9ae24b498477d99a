import { InterimPage } from '@/core/pages/interim-page';

export function Dashboard() {
  return <InterimPage page="Dashboard" />;
}
