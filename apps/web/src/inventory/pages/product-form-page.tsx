import { InterimPage } from '@/core/pages/interim-page';

export function ProductFormPage() {
  return <InterimPage page="ProductFormPage" />;
}
