// The shell of the company pages with the palette's list of this app.
import { AppShell as Shell } from '@/core/shell/app-shell';
import { PALETTE_SOURCES } from './palette';

export function AppShell() {
  return <Shell palette={PALETTE_SOURCES} />;
}
