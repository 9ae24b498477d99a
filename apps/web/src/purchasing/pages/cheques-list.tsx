import { InterimPage } from '@/core/pages/interim-page';

export function ChequesList() {
  return <InterimPage page="ChequesList" />;
}
