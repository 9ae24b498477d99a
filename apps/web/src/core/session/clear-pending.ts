// A stored session that the host failed to delete at sign-out. The mark lives
// in browser storage (it holds no secret) so that the next start deletes the
// stored session before anything can read it back.

export const CLEAR_PENDING_KEY = 'qalamor.session.clearPending';

type Local = () => Storage;
const LOCAL: Local = () => window.localStorage;

export function isClearPending(storage: Local = LOCAL): boolean {
  try {
    return storage().getItem(CLEAR_PENDING_KEY) !== null;
  } catch {
    return false;
  }
}

export function markClearPending(storage: Local = LOCAL): void {
  try {
    storage().setItem(CLEAR_PENDING_KEY, '1');
  } catch {
    // Storage refused: nothing more can be done from this page.
  }
}

export function unmarkClearPending(storage: Local = LOCAL): void {
  try {
    storage().removeItem(CLEAR_PENDING_KEY);
  } catch {
    // Storage refused; the next start clears once more, which is harmless.
  }
}

// The start-up clear may still be on its way when a new session is written:
// the host must see that write after the clear, never before it.
let startupClear: Promise<void> = Promise.resolve();

/** Records the start-up clear in flight. */
export function trackStartupClear(clear: Promise<unknown>): void {
  startupClear = clear.then(
    () => undefined,
    () => undefined,
  );
}

/** Settles once the start-up clear (if any) has been answered; never rejects. */
export function afterStartupClear(): Promise<void> {
  return startupClear;
}
