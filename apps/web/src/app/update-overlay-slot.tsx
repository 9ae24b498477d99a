// Beside the router: the desktop update overlay, loaded on its own and showing nothing
// while it loads. Outside the host there is nothing to update.
import { lazy, Suspense } from 'react';
import { isDesktop } from '@/lib/host/bridge';

const DesktopUpdates = lazy(() => import('./desktop-updates'));

export function UpdateOverlaySlot() {
  if (!isDesktop()) return null;
  return (
    <Suspense fallback={null}>
      <DesktopUpdates />
    </Suspense>
  );
}
