// The banners that pages and the shell have registered, in registration order.
import { useEffect, useSyncExternalStore, type ReactNode } from 'react';

export interface Banner {
  /** Short text for the collapsed line. */
  label: string;
  /** What the expanded stack shows; the label when left out. */
  content?: ReactNode;
}

export interface RegisteredBanner extends Banner {
  key: string;
}

interface Entry {
  banner: Banner;
  token: symbol;
}

const entries = new Map<string, Entry>();
const listeners = new Set<() => void>();
let snapshot: readonly RegisteredBanner[] = [];

function changed(): void {
  snapshot = [...entries].map(([key, { banner }]) => ({ key, ...banner }));
  for (const listener of [...listeners]) listener();
}

/**
 * Shows a banner under `key`, replacing one registered under the same key.
 * The returned function removes it, unless a later registration of the key
 * has replaced it meanwhile.
 */
export function registerBanner(key: string, banner: Banner): () => void {
  const token = Symbol(key);
  entries.set(key, { banner, token });
  changed();
  return () => {
    if (entries.get(key)?.token !== token) return;
    entries.delete(key);
    changed();
  };
}

export function currentBanners(): readonly RegisteredBanner[] {
  return snapshot;
}

export function subscribeBanners(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function useBanners(): readonly RegisteredBanner[] {
  return useSyncExternalStore(subscribeBanners, currentBanners, currentBanners);
}

/**
 * Keeps a banner registered while the component is mounted and `banner` is
 * not null. Pass a stable `content` element (useMemo) to avoid re-registering.
 */
export function useBanner(key: string, banner: Banner | null): void {
  const label = banner?.label;
  const content = banner?.content;
  const shown = banner !== null;
  useEffect(() => {
    if (!shown || label === undefined) return undefined;
    return registerBanner(key, content === undefined ? { label } : { label, content });
  }, [key, shown, label, content]);
}
