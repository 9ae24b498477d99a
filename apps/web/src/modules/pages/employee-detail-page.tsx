import { InterimPage } from '@/core/pages/interim-page';

export function EmployeeDetailPage() {
  return <InterimPage page="EmployeeDetailPage" />;
}
