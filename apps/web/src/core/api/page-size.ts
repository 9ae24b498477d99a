// Rows per page: one choice per user, shared by every list at once.
import { useCallback, useSyncExternalStore } from 'react';

export const PAGE_SIZES = [20, 50, 100] as const;
export type PageSize = (typeof PAGE_SIZES)[number];
export const DEFAULT_PAGE_SIZE: PageSize = 20;

const KEY_PREFIX = 'qalamor.pagesize.';
const cache = new Map<string, PageSize>();
const listeners = new Set<() => void>();

const owner = (userId: string | null | undefined): string => (userId ? userId : 'anon');

export function pageSizeKey(userId: string | null | undefined): string {
  return KEY_PREFIX + owner(userId);
}

/** A stored value as a page size: anything but 20, 50 or 100 reads as 20. */
export function parsePageSize(value: unknown): PageSize {
  const n = typeof value === 'string' && /^\d+$/.test(value.trim()) ? Number(value) : value;
  return (PAGE_SIZES as readonly unknown[]).includes(n) ? (n as PageSize) : DEFAULT_PAGE_SIZE;
}

export function getPageSize(userId: string | null | undefined): PageSize {
  const who = owner(userId);
  const known = cache.get(who);
  if (known !== undefined) return known;
  let stored: string | null = null;
  try {
    stored = localStorage.getItem(KEY_PREFIX + who);
  } catch {
    // Storage refused: the default applies.
  }
  const size = parsePageSize(stored);
  cache.set(who, size);
  return size;
}

export function setPageSize(userId: string | null | undefined, size: PageSize): void {
  const who = owner(userId);
  const chosen = parsePageSize(size);
  try {
    localStorage.setItem(KEY_PREFIX + who, String(chosen));
  } catch {
    // Kept for this page life only.
  }
  if (cache.get(who) === chosen) return;
  cache.set(who, chosen);
  for (const listener of [...listeners]) listener();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

/** The user's page size and a setter that changes it in every list. */
export function usePageSize(userId: string | null | undefined): [PageSize, (size: PageSize) => void] {
  const read = useCallback(() => getPageSize(userId), [userId]);
  const size = useSyncExternalStore(subscribe, read, read);
  const set = useCallback((next: PageSize) => setPageSize(userId, next), [userId]);
  return [size, set];
}

/** Forgets the remembered choices; for tests. */
export function resetPageSizes(): void {
  cache.clear();
}
