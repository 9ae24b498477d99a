import { InterimPage } from '@/core/pages/interim-page';

export function CustomersList() {
  return <InterimPage page="CustomersList" />;
}
