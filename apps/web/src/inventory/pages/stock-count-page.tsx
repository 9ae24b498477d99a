import { InterimPage } from '@/core/pages/interim-page';

export function StockCountPage() {
  return <InterimPage page="StockCountPage" />;
}
