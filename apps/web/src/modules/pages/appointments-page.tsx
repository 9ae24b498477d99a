import { InterimPage } from '@/core/pages/interim-page';

export function AppointmentsPage() {
  return <InterimPage page="AppointmentsPage" />;
}
