import { InterimPage } from '@/core/pages/interim-page';

export function CompanyProfilePage() {
  return <InterimPage page="CompanyProfilePage" />;
}
