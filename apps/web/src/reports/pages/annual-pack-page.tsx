import { InterimPage } from '@/core/pages/interim-page';

export function AnnualPackPage() {
  return <InterimPage page="AnnualPackPage" />;
}
