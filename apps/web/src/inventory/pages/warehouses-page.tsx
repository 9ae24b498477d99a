import { InterimPage } from '@/core/pages/interim-page';

export function WarehousesPage() {
  return <InterimPage page="WarehousesPage" />;
}
