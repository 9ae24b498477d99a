import { InterimPage } from '@/core/pages/interim-page';

export function SuppliersList() {
  return <InterimPage page="SuppliersList" />;
}
