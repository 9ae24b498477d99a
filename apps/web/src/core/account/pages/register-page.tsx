import { InterimPage } from '@/core/pages/interim-page';

export function RegisterPage() {
  return <InterimPage page="RegisterPage" />;
}
