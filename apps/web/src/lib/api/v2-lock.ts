// Companies that the back end answered `v2_not_enabled` for. The company guard
// watches this registry; a short grace window after switching a company to the
// new system lets requests retry while the back end catches up.

export interface V2Lock {
  readonly canSwitch: boolean;
}

export const V2_GRACE_MS = 10_000;
export const V2_RETRY_WAIT_MS = 1_500;
export const V2_RETRIES = 4;

const locks = new Map<string, V2Lock>();
const listeners = new Set<() => void>();
let graceUntil = Number.NEGATIVE_INFINITY;

function tell(): void {
  for (const listener of [...listeners]) {
    try {
      listener();
    } catch (e) {
      console.error('qalamor: v2 lock listener failed', e);
    }
  }
}

/** Opens the grace window; called right after the user switched a company. */
export function openV2Grace(now: number = Date.now()): void {
  graceUntil = now + V2_GRACE_MS;
}

export function inV2Grace(now: number = Date.now()): boolean {
  return now < graceUntil;
}

/** The lower-cased company id of a `/v1/companies/<id>/…` path, or null. */
export function companyIdOfPath(path: string): string | null {
  const match = /^\/v1\/companies\/([^/?#]+)/.exec(path);
  if (!match) return null;
  let id = match[1]!;
  try {
    id = decodeURIComponent(id);
  } catch {
    // A malformed escape stays as it was sent.
  }
  return id.toLowerCase();
}

export function getV2Lock(companyId: string): V2Lock | undefined {
  return locks.get(companyId.toLowerCase());
}

export function recordV2Lock(companyId: string, canSwitch: boolean): void {
  const key = companyId.toLowerCase();
  if (locks.get(key)?.canSwitch === canSwitch) return;
  locks.set(key, { canSwitch });
  tell();
}

export function clearV2Lock(companyId: string): void {
  if (locks.delete(companyId.toLowerCase())) tell();
}

/** Clears every lock and closes the grace window. */
export function resetV2Locks(): void {
  graceUntil = Number.NEGATIVE_INFINITY;
  if (locks.size === 0) return;
  locks.clear();
  tell();
}

export function subscribeV2Locks(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
