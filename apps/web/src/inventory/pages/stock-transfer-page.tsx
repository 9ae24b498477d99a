import { InterimPage } from '@/core/pages/interim-page';

export function StockTransferPage() {
  return <InterimPage page="StockTransferPage" />;
}
