import { InterimPage } from '@/core/pages/interim-page';

export function AccountPage() {
  return <InterimPage page="AccountPage" />;
}
