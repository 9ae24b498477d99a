import { InterimPage } from '@/core/pages/interim-page';

export function CustomerFormPage() {
  return <InterimPage page="CustomerFormPage" />;
}
