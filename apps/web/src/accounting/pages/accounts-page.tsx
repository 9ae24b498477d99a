import { InterimPage } from '@/core/pages/interim-page';

export function AccountsPage() {
  return <InterimPage page="AccountsPage" />;
}
