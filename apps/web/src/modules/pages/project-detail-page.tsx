import { InterimPage } from '@/core/pages/interim-page';

export function ProjectDetailPage() {
  return <InterimPage page="ProjectDetailPage" />;
}
