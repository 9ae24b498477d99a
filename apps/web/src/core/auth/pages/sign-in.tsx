import { InterimPage } from '@/core/pages/interim-page';

export function SignIn() {
  return <InterimPage page="SignIn" />;
}
