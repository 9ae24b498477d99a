import { InterimPage } from '@/core/pages/interim-page';

export function JoFotaraCreditNotePage() {
  return <InterimPage page="JoFotaraCreditNotePage" />;
}
