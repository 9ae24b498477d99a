import { InterimPage } from '@/core/pages/interim-page';

export function SupplierFormPage() {
  return <InterimPage page="SupplierFormPage" />;
}
