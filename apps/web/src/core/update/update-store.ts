// The self-update state of this page life. Checks and installs are single
// flight; the banner, the notice and the scheduler all share one store.
import { useSyncExternalStore } from 'react';
import { checkForUpdate, installUpdate, ShellUpdateError, toShellUpdateError, type UpdateOffer } from '@/lib/host/update';

export interface UpdateState {
  available: UpdateOffer | null;
  /** A check has finished successfully at least once. */
  checked: boolean;
  checking: boolean;
  installing: boolean;
  checkFailed: ShellUpdateError | null;
  installError: ShellUpdateError | null;
  /** The version whose banner the user closed until the next start. */
  dismissedVersion: string | null;
}

export interface UpdateStore {
  getState(): UpdateState;
  subscribe(listener: () => void): () => void;
  /** Asks the host; resolves with what is available afterwards and never rejects. */
  check(): Promise<UpdateOffer | null>;
  /** A check, except while installing, when it answers what is known. */
  requestCheck(): Promise<UpdateOffer | null>;
  /** Installs the available update; a failure ends in `installError`, never in a rejection. */
  install(): Promise<void>;
  /** Hides the banner for the given version (the available one by default). */
  dismiss(version?: string): void;
}

export interface UpdateHost {
  checkForUpdate(): Promise<UpdateOffer | null>;
  installUpdate(): Promise<void>;
}

type CheckOutcome = { ok: true; offer: UpdateOffer | null } | { ok: false; error: ShellUpdateError };

const INITIAL: UpdateState = {
  available: null,
  checked: false,
  checking: false,
  installing: false,
  checkFailed: null,
  installError: null,
  dismissedVersion: null,
};

export function createUpdateStore(host: UpdateHost = { checkForUpdate, installUpdate }): UpdateStore {
  let state = INITIAL;
  const listeners = new Set<() => void>();
  let checkFlight: Promise<CheckOutcome> | null = null;
  let installFlight: Promise<void> | null = null;
  // The host consumes its kept update on every install attempt, so a retry
  // needs a fresh check first.
  let installAttempted = false;

  function set(patch: Partial<UpdateState>): void {
    state = { ...state, ...patch };
    for (const listener of [...listeners]) listener();
  }

  function runCheck(): Promise<CheckOutcome> {
    if (checkFlight) return checkFlight;
    set({ checking: true });
    const flight = Promise.resolve()
      .then(() => host.checkForUpdate())
      .then(
        (offer): CheckOutcome => {
          set({ available: offer, checked: true, checkFailed: null });
          return { ok: true, offer };
        },
        (e: unknown): CheckOutcome => {
          const error = toShellUpdateError(e, 'check_failed');
          if (error.code !== 'unavailable') console.warn('shell update check failed', error);
          set({ checkFailed: error });
          return { ok: false, error };
        },
      )
      .finally(() => {
        checkFlight = null;
        set({ checking: false });
      });
    checkFlight = flight;
    return flight;
  }

  async function installOnce(): Promise<void> {
    if (!state.available || installAttempted) {
      const outcome = await runCheck();
      if (!outcome.ok) throw outcome.error;
      if (!outcome.offer) throw new ShellUpdateError('no_update');
    }
    installAttempted = true;
    await host.installUpdate();
  }

  return {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
    check: () => runCheck().then(() => state.available),
    requestCheck() {
      return state.installing ? Promise.resolve(state.available) : runCheck().then(() => state.available);
    },
    install() {
      if (installFlight) return installFlight;
      set({ installing: true, installError: null });
      const flight = Promise.resolve()
        .then(installOnce)
        .catch((e: unknown) => {
          const error = toShellUpdateError(e, 'install_failed');
          if (error.code !== 'unavailable') console.error('shell update install failed', error.code, error.detail);
          set({ installing: false, installError: error });
        })
        .finally(() => {
          installFlight = null;
        });
      installFlight = flight;
      return flight;
    },
    dismiss(version) {
      const target = version ?? state.available?.version ?? null;
      if (target !== null) set({ dismissedVersion: target });
    },
  };
}

/** The store of this page life. */
export const updateStore: UpdateStore = createUpdateStore();

export function useUpdateState(store: UpdateStore = updateStore): UpdateState {
  return useSyncExternalStore(store.subscribe, store.getState, store.getState);
}
