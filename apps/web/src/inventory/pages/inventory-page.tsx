import { InterimPage } from '@/core/pages/interim-page';

export function InventoryPage() {
  return <InterimPage page="InventoryPage" />;
}
