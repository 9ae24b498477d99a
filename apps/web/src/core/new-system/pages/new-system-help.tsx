import { InterimPage } from '@/core/pages/interim-page';

export function NewSystemHelp() {
  return <InterimPage page="NewSystemHelp" />;
}
