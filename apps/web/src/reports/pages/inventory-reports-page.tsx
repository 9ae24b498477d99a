import { InterimPage } from '@/core/pages/interim-page';

export function InventoryReportsPage() {
  return <InterimPage page="InventoryReportsPage" />;
}
