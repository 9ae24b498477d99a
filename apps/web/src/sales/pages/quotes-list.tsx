import { InterimPage } from '@/core/pages/interim-page';

export function QuotesList() {
  return <InterimPage page="QuotesList" />;
}
