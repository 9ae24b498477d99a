import { InterimPage } from '@/core/pages/interim-page';

export function ForgotPasswordPage() {
  return <InterimPage page="ForgotPasswordPage" />;
}
