import { InterimPage } from '@/core/pages/interim-page';

export function BanksPage() {
  return <InterimPage page="BanksPage" />;
}
