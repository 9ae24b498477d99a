// The identity client's storage: the only place the session is kept. The
// session key lives in memory (the held session) and goes to the host's
// encrypted store; any other key the client uses stays in a memory map. The
// session never touches browser storage. Outside the host there is no store:
// the session lasts as long as the page.
import { afterStartupClear, markClearPending, unmarkClearPending } from '@/core/session/clear-pending';
import { getHeldSession, heldSessionGeneration, setHeldSession } from '@/core/session/held-session';
import { invoke, isDesktop } from '@/lib/host/bridge';
import { toast } from '@/core/feedback/toast-store';
import { HOST_CLEAR_FAILED_AR, HOST_STORE_FAILED_AR } from './strings';

export const SESSION_STORAGE_KEY = 'qalamor.web.auth';

export interface SecureStoreHost {
  isDesktop(): boolean;
  invoke(cmd: string, args?: object): Promise<unknown>;
}

export interface SecureSessionStorageDeps {
  host?: SecureStoreHost;
  showError?: (text: string) => void;
  local?: () => Storage;
}

/** The storage contract of the identity client, plus a way to wait for the host. */
export interface SecureSessionStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
  /** Settles when every host write sent so far has been answered. */
  hostSettled(): Promise<void>;
}

const HOST: SecureStoreHost = { isDesktop, invoke };

export function createSecureSessionStorage(deps: SecureSessionStorageDeps = {}): SecureSessionStorage {
  const host = deps.host ?? HOST;
  const showError = deps.showError ?? ((text: string) => void toast.error(text));
  const local = deps.local ?? (() => window.localStorage);
  const others = new Map<string, string>();
  let storeFailureShown = false;
  // Host writes go one at a time, in the order they were made: two writes in
  // flight could otherwise land in either order, and a clear overtaken by an
  // older set would leave a signed-out session on disk. A write that a newer
  // one has replaced before its turn is not sent at all. The first write also
  // waits for a start-up clear still on its way.
  let queue: Promise<void> = Promise.resolve();

  function send(run: () => Promise<void>): void {
    const generation = heldSessionGeneration();
    queue = queue.then(afterStartupClear).then(() => (generation === heldSessionGeneration() ? run() : undefined));
  }

  async function store(value: string): Promise<void> {
    try {
      await host.invoke('secure_session_set', { value });
      // What was stored is now the current session, so a pending clear is moot.
      unmarkClearPending(local);
    } catch (e) {
      console.warn('qalamor: secure_session_set failed', e);
      if (!storeFailureShown) {
        storeFailureShown = true;
        showError(HOST_STORE_FAILED_AR);
      }
    }
  }

  async function clear(): Promise<void> {
    try {
      await host.invoke('secure_session_clear');
      unmarkClearPending(local);
    } catch (e) {
      console.warn('qalamor: secure_session_clear failed', e);
      markClearPending(local);
      showError(HOST_CLEAR_FAILED_AR);
    }
  }

  return {
    getItem(key) {
      if (key === SESSION_STORAGE_KEY) return getHeldSession();
      return others.get(key) ?? null;
    },
    setItem(key, value) {
      if (key !== SESSION_STORAGE_KEY) {
        others.set(key, value);
        return;
      }
      setHeldSession(value);
      if (host.isDesktop()) send(() => store(value));
    },
    removeItem(key) {
      if (key !== SESSION_STORAGE_KEY) {
        others.delete(key);
        return;
      }
      setHeldSession(null);
      if (host.isDesktop()) send(clear);
    },
    hostSettled: () => queue,
  };
}

/** The storage of the page's identity client. */
export const secureSessionStorage: SecureSessionStorage = createSecureSessionStorage();
