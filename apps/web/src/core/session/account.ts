// The signed-in user's account (`GET /v1/me`). The account loader provides the
// merged answer to everything under it and mirrors it here for readers outside
// React; the company guard, the catch-all and the company context read it.
import { createContext, createElement, useContext, useSyncExternalStore, type ReactNode } from 'react';
import type { Me } from '@/core/api/me';

export interface SessionCompany {
  readonly id: string;
  readonly role?: string;
  /** Null while the back end does not know; absent in a bare record. */
  readonly v2?: { readonly enabled: boolean; readonly can_switch: boolean } | null;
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

const AccountContext = createContext<Me | null>(null);

/** Gives the account to everything under the account loader. */
export function AccountProvider(props: { account: Me; children: ReactNode }) {
  return createElement(AccountContext.Provider, { value: props.account }, props.children);
}

/** The full account under the account loader; null elsewhere. */
export function useAccount(): Me | null {
  return useContext(AccountContext);
}

/** The account under the loader, else the mirrored one. */
export function useSessionAccount(): SessionAccount | null {
  const provided = useContext(AccountContext);
  const mirrored = useSyncExternalStore(subscribeSessionAccount, getSessionAccount, getSessionAccount);
  return provided ?? mirrored;
}

/**
 * Merges a new `/v1/me` answer into the previous one: a company whose `v2`
 * comes back null keeps the previous non-null `v2` of the same id, so a
 * momentary "unknown" does not send the user to the verification screen.
 */
export function mergeAccount<A extends { companies: readonly SessionCompany[] }>(previous: SessionAccount | null, next: A): A {
  if (!previous || !Array.isArray(next.companies)) return next;
  const known = new Map<string, SessionCompany['v2']>();
  for (const c of previous.companies) if (c.v2 != null) known.set(c.id, c.v2);
  let changed = false;
  const companies = next.companies.map((c) => {
    if (c.v2 != null || !known.has(c.id)) return c;
    changed = true;
    return { ...c, v2: known.get(c.id) };
  });
  return changed ? { ...next, companies } : next;
}

/** Forgets the account; for tests. */
export function resetSessionAccount(): void {
  account = null;
  listeners.clear();
}
