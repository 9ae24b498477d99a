import { InterimPage } from '@/core/pages/interim-page';

export function SupportPage() {
  return <InterimPage page="SupportPage" />;
}
