// When the identity-session client is created: at once when a session is
// already held, otherwise once the page is idle, so that a signed-out start
// does not pay for it before first paint.
import { isSessionHeld } from '@/core/session/held-session';

export const IDLE_TIMEOUT_MS = 1500;
export const NO_IDLE_DELAY_MS = 200;

export type IdentityClientLoader = () => unknown;

interface IdleHost {
  requestIdleCallback?: (callback: () => void, options?: { timeout: number }) => unknown;
  setTimeout: (callback: () => void, ms: number) => unknown;
}

function run(loader: IdentityClientLoader): void {
  try {
    Promise.resolve(loader()).catch((e: unknown) => {
      console.error('qalamor: creating the identity client failed', e);
    });
  } catch (e) {
    console.error('qalamor: creating the identity client failed', e);
  }
}

/** Schedules `loader`; its failures are logged, never thrown. */
export function scheduleIdentityClient(loader: IdentityClientLoader, options: { sessionHeld?: boolean; host?: IdleHost } = {}): void {
  if (options.sessionHeld ?? isSessionHeld()) {
    run(loader);
    return;
  }
  const host: IdleHost = options.host ?? window;
  if (typeof host.requestIdleCallback === 'function') {
    host.requestIdleCallback(() => run(loader), { timeout: IDLE_TIMEOUT_MS });
  } else {
    host.setTimeout(() => run(loader), NO_IDLE_DELAY_MS);
  }
}
