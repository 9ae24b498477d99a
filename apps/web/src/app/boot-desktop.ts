// Boot inside the desktop host: links to the outside go to the host, and two
// answers are awaited in parallel, each capped and each allowed to fail: the
// stored identity session and the host's app_info. Outside the host nothing
// is awaited at all.
//
// When the host could not delete the stored session at the last sign-out, it
// is deleted now, before anything reads it, and what it held is ignored.
import { isClearPending, trackStartupClear, unmarkClearPending } from '@/core/session/clear-pending';
import { acceptStoredSession, heldSessionGeneration } from '@/core/session/held-session';
import { appInfo, invoke, isDesktop, type AppInfo } from '@/lib/host/bridge';
import { installExternalLinks } from '@/lib/host/external-links';

export const SESSION_WAIT_MS = 3000;
export const BOOT_WAIT_MS = 400;

export interface BootOutcome {
  readonly desktop: boolean;
  /** A stored session was read in time and taken as the held session. */
  readonly sessionRestored: boolean;
  /** The host's app_info, when it answered in time. */
  readonly appInfo: AppInfo | null;
}

export interface BootDeps {
  isDesktop(): boolean;
  invoke<T>(cmd: string): Promise<T>;
  appInfo(): Promise<AppInfo>;
  installExternalLinks(): unknown;
  /** Where the pending-clear mark is kept; local storage by default. */
  local?: () => Storage;
}

const HOST: BootDeps = { isDesktop, invoke, appInfo, installExternalLinks };

type Capped<T> = { ok: true; value: T } | { ok: false };

/** Settles with the value, or with nothing after `ms` or on failure; never rejects. */
function capped<T>(work: () => Promise<T>, ms: number, what: string): Promise<Capped<T>> {
  return new Promise((settle) => {
    const timer = setTimeout(() => settle({ ok: false }), ms);
    let running: Promise<T>;
    try {
      running = work();
    } catch (e) {
      running = Promise.reject(e);
    }
    running.then(
      (value) => {
        clearTimeout(timer);
        settle({ ok: true, value });
      },
      (e: unknown) => {
        clearTimeout(timer);
        console.warn(`qalamor: ${what} failed at boot`, e);
        settle({ ok: false });
      },
    );
  });
}

export async function bootDesktop(deps: BootDeps = HOST): Promise<BootOutcome> {
  if (!deps.isDesktop()) return { desktop: false, sessionRestored: false, appInfo: null };

  try {
    deps.installExternalLinks();
  } catch (e) {
    console.error('qalamor: installing the link handling failed', e);
  }

  const local = deps.local ?? (() => window.localStorage);
  const clearFirst = isClearPending(local);
  const generation = heldSessionGeneration();
  const [stored, info] = await Promise.all([
    clearFirst
      ? capped(
          () => {
            const clear = deps.invoke<unknown>('secure_session_clear').then(() => unmarkClearPending(local));
            trackStartupClear(clear);
            return clear;
          },
          SESSION_WAIT_MS,
          'secure_session_clear',
        )
      : capped(() => deps.invoke<unknown>('secure_session_get'), SESSION_WAIT_MS, 'secure_session_get'),
    capped(() => deps.appInfo(), BOOT_WAIT_MS, 'app_info'),
  ]);
  // A session written while the read was on its way is newer than the stored one.
  const sessionRestored =
    !clearFirst && stored.ok && typeof stored.value === 'string' && stored.value !== ''
      ? acceptStoredSession(stored.value, generation)
      : false;
  return { desktop: true, sessionRestored, appInfo: info.ok ? info.value : null };
}
