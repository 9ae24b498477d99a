import { InterimPage } from '@/core/pages/interim-page';

export function QuoteFormPage() {
  return <InterimPage page="QuoteFormPage" />;
}
