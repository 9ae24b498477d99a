import { InterimPage } from '@/core/pages/interim-page';

export function ProjectsPage() {
  return <InterimPage page="ProjectsPage" />;
}
