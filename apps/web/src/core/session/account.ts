// The signed-in user's account (`GET /v1/me`) as far as routing needs it: the
// companies. The account loader fills it; the company guard and the
// catch-all read it. Pages get the full account from the company context.
import { useSyncExternalStore } from 'react';

export interface SessionCompany {
  readonly id: string;
}

export interface SessionAccount {
  readonly companies: readonly SessionCompany[];
}

let account: SessionAccount | null = null;
const listeners = new Set<() => void>();

export function getSessionAccount(): SessionAccount | null {
  return account;
}

/** Null while no answer is known (or after sign-out). */
export function setSessionAccount(next: SessionAccount | null): void {
  if (next === account) return;
  account = next;
  for (const listener of [...listeners]) {
    try {
      listener();
    } catch (e) {
      console.error('qalamor: account listener failed', e);
    }
  }
}

export function subscribeSessionAccount(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function useSessionAccount(): SessionAccount | null {
  return useSyncExternalStore(subscribeSessionAccount, getSessionAccount, getSessionAccount);
}

/** Forgets the account; for tests. */
export function resetSessionAccount(): void {
  account = null;
  listeners.clear();
}
