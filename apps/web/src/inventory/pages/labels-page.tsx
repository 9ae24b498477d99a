import { InterimPage } from '@/core/pages/interim-page';

export function LabelsPage() {
  return <InterimPage page="LabelsPage" />;
}
