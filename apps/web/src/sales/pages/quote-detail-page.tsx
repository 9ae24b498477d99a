import { InterimPage } from '@/core/pages/interim-page';

export function QuoteDetailPage() {
  return <InterimPage page="QuoteDetailPage" />;
}
