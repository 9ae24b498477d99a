import { InterimPage } from '@/core/pages/interim-page';

export function EmployeesPage() {
  return <InterimPage page="EmployeesPage" />;
}
