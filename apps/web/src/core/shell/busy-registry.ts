// Long-running work that must not be cut short: a cart in progress, an open
// payment dialog, a receipt being printed. While anything is marked, the
// self-update holds back its installation.
import { useEffect, useSyncExternalStore } from 'react';

const counts = new Map<string, number>();
const listeners = new Set<() => void>();
let busy = false;

function changed(): void {
  const next = counts.size > 0;
  if (next === busy) return;
  busy = next;
  for (const listener of [...listeners]) listener();
}

/**
 * Marks work under a key. Marks are counted, so nested marks of one key work;
 * the returned function releases this mark (a second call does nothing).
 */
export function markBusy(key: string): () => void {
  counts.set(key, (counts.get(key) ?? 0) + 1);
  changed();
  let released = false;
  return () => {
    if (released) return;
    released = true;
    const left = (counts.get(key) ?? 1) - 1;
    if (left > 0) counts.set(key, left);
    else counts.delete(key);
    changed();
  };
}

/** Runs `work` with `key` marked until it settles. */
export async function withBusy<T>(key: string, work: () => Promise<T>): Promise<T> {
  const release = markBusy(key);
  try {
    return await work();
  } finally {
    release();
  }
}

export function isBusy(): boolean {
  return busy;
}

/** The keys marked now, for diagnostics. */
export function busyKeys(): string[] {
  return [...counts.keys()];
}

export function subscribeBusy(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function useIsBusy(): boolean {
  return useSyncExternalStore(subscribeBusy, isBusy, isBusy);
}

/** Keeps `key` marked while the component is mounted and `active` is true. */
export function useBusyMark(key: string, active = true): void {
  useEffect(() => (active ? markBusy(key) : undefined), [key, active]);
}
