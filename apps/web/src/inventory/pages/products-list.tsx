import { InterimPage } from '@/core/pages/interim-page';

export function ProductsList() {
  return <InterimPage page="ProductsList" />;
}
