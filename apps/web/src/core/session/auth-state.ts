// Who is signed in, as the guards see it. The sign-in work drives it from the
// identity session (AuthProvider); the guards and the catch-all only read it.
import { useSyncExternalStore } from 'react';

export type AuthStatus = 'loading' | 'signed_out' | 'signed_in';

export type AuthState =
  { readonly status: 'loading' } | { readonly status: 'signed_out' } | { readonly status: 'signed_in'; readonly userId: string };

const LOADING: AuthState = Object.freeze({ status: 'loading' });

let state: AuthState = LOADING;
const listeners = new Set<() => void>();

export function getAuthState(): AuthState {
  return state;
}

/** Replaces the state; an equal state keeps the old object so nothing re-renders. */
export function setAuthState(next: AuthState): void {
  const same =
    next.status === state.status && (next.status !== 'signed_in' || (state.status === 'signed_in' && state.userId === next.userId));
  if (same) return;
  state = Object.freeze({ ...next });
  for (const listener of [...listeners]) {
    try {
      listener();
    } catch (e) {
      console.error('qalamor: auth state listener failed', e);
    }
  }
}

export function subscribeAuthState(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function useAuthState(): AuthState {
  return useSyncExternalStore(subscribeAuthState, getAuthState, getAuthState);
}

/** Back to "loading"; for tests. */
export function resetAuthState(): void {
  state = LOADING;
  listeners.clear();
}
