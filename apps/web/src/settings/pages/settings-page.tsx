import { InterimPage } from '@/core/pages/interim-page';

export function SettingsPage() {
  return <InterimPage page="SettingsPage" />;
}
