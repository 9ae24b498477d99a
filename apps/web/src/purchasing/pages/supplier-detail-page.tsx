import { InterimPage } from '@/core/pages/interim-page';

export function SupplierDetailPage() {
  return <InterimPage page="SupplierDetailPage" />;
}
