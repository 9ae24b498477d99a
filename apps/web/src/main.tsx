import '@/styles/main.css';
import { createRoot } from 'react-dom/client';
import { AppRoot } from '@/app/app-root';
import { loadIdentityClient } from '@/app/identity-client';
import { scheduleIdentityClient } from '@/app/identity-schedule';
import { createQueryClient } from '@/app/query-client';
import { warmFirstPage } from '@/app/warm';
import { Splash } from '@/core/pages/splash';
import { createAppRouter } from '@/app/routing/router';
import { isSessionHeld } from '@/core/session/held-session';
import { toast } from '@/core/feedback/toast-store';
import { isDesktop } from '@/lib/host/bridge';
import { installExternalLinks } from '@/lib/host/external-links';
import { setHostToaster } from '@/lib/host/toast-seam';

// The boot order matters: cache, identity client schedule, route table and
// first-page warming, then the host waits, then the render.
const queryClient = createQueryClient();
setHostToaster(({ message }) => toast.error(message));
// Inside the host, outside links go to the system browser through the host.
if (isDesktop()) installExternalLinks();
scheduleIdentityClient(loadIdentityClient);
const router = createAppRouter();
warmFirstPage(window.location, isSessionHeld());

const container = document.getElementById('root');
if (container) {
  const root = createRoot(container);
  // Inside the host boot may wait for it; the splash shows meanwhile.
  root.render(<Splash />);
  import('@/app/boot-desktop')
    .then((boot) => boot.bootDesktop())
    .catch((e: unknown) => {
      console.error('qalamor: boot failed', e);
    })
    .finally(() => {
      root.render(<AppRoot queryClient={queryClient} router={router} />);
    });
} else {
  console.error('qalamor: #root is missing from the entry document');
}
