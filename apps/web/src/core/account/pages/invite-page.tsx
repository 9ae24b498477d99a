import { InterimPage } from '@/core/pages/interim-page';

export function InvitePage() {
  return <InterimPage page="InvitePage" />;
}
