// The rules of the hand-offs between this system and the current system:
// the state that ties a returning link to the window that asked for it, the
// fragment such a link carries, and the time windows. Pure apart from the
// storage helpers at the end, which take their store as an argument.

export const HANDOFF_STATE_KEY = 'qalamor.handoff.state';
export const HANDOFF_ARRIVED_KEY = 'qalamor.handoff.arrivedAt';
export const HANDOFF_FAILED_KEY = 'qalamor.handoff.failedAt';
export const HANDOFF_TO_LIVE_KEY = 'qalamor.handoff.toLiveAt';

/** How long a stored state or a to-live start stays good. */
export const HANDOFF_TTL_MS = 120_000;
/** How long after an arrival (or a failure) the gate does not send the user away again. */
export const LOOP_GUARD_MS = 60_000;

export const STATE_BYTES = 24;

/** URL-safe base64 without "=" padding. */
export function base64Url(bytes: Uint8Array): string {
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

/** A fresh state: 24 random bytes, 32 characters. */
export function makeHandoffState(random: (bytes: Uint8Array) => Uint8Array = (b) => crypto.getRandomValues(b)): string {
  return base64Url(random(new Uint8Array(STATE_BYTES)));
}

const STATE_FORM = /^[A-Za-z0-9_-]{32}$/;
const TOKEN_HASH_FORM = /^[0-9a-f]{40,128}$/;

export function isHandoffState(value: string | null | undefined): value is string {
  return typeof value === 'string' && STATE_FORM.test(value);
}

/** Compares two texts in time that does not depend on where they differ. */
export function constantTimeEqual(a: string, b: string): boolean {
  let diff = a.length ^ b.length;
  const n = Math.max(a.length, b.length);
  for (let i = 0; i < n; i++) diff |= (a.charCodeAt(i) || 0) ^ (b.charCodeAt(i) || 0);
  return diff === 0;
}

export interface HandoffLink {
  readonly tokenHash: string;
  readonly type: 'magiclink';
  /** Null when the fragment carries none (or a malformed one). */
  readonly state: string | null;
  /** Where to go after signing in: "/switch" for next=switch, else null. */
  readonly next: string | null;
}

/** The fragment of a hand-off link (with or without its "#"), or null when it is not one. */
export function parseHandoffFragment(fragment: string): HandoffLink | null {
  const params = new URLSearchParams(fragment.startsWith('#') ? fragment.slice(1) : fragment);
  const tokenHash = params.get('token_hash');
  if (tokenHash === null || !TOKEN_HASH_FORM.test(tokenHash)) return null;
  if (params.get('type') !== 'magiclink') return null;
  const state = params.get('state');
  return {
    tokenHash,
    type: 'magiclink',
    state: isHandoffState(state) ? state : null,
    next: params.get('next') === 'switch' ? '/switch' : null,
  };
}

/** A time stored in ms that is not in the future and at most `maxAgeMs` old. */
export function isRecent(storedMs: number | null, now: number, maxAgeMs: number): boolean {
  return storedMs !== null && Number.isFinite(storedMs) && storedMs <= now && now - storedMs <= maxAgeMs;
}

/**
 * Whether the stored state (its JSON text) lets the link's state in: it
 * parses, is not from the future, is at most 120 s old and equals the link's.
 */
export function acceptsHandoffState(storedJson: string | null, linkState: string | null, now: number): boolean {
  if (storedJson === null || linkState === null) return false;
  let stored: unknown;
  try {
    stored = JSON.parse(storedJson);
  } catch {
    return false;
  }
  if (typeof stored !== 'object' || stored === null) return false;
  const { s, t } = stored as { s?: unknown; t?: unknown };
  if (typeof s !== 'string' || typeof t !== 'number') return false;
  if (!isRecent(t, now, HANDOFF_TTL_MS)) return false;
  return constantTimeEqual(s, linkState);
}

/**
 * The address to leave for after `POST /api/v1-handoff`: the answer's `url`
 * must be the current system's `/auth/handoff` with no query and a hand-off
 * fragment without a state; the state is then appended. Null when it is not.
 */
export function toLiveAddress(answerUrl: unknown, currentSystemBase: string, state: string): string | null {
  if (typeof answerUrl !== 'string' || !isHandoffState(state)) return null;
  let url: URL;
  let base: URL;
  try {
    url = new URL(answerUrl);
    base = new URL(currentSystemBase);
  } catch {
    return null;
  }
  if (url.origin !== base.origin || url.pathname !== '/auth/handoff' || url.search !== '') return null;
  if (url.username !== '' || url.password !== '') return null;
  const fragment = url.hash.slice(1);
  const link = parseHandoffFragment(fragment);
  if (!link || new URLSearchParams(fragment).has('state')) return null;
  return `${url.origin}${url.pathname}#${fragment}&state=${state}`;
}

type Store = () => Storage;
const SESSION: Store = () => window.sessionStorage;

/** Reads a stored time (ms); null when absent, unreadable or storage refuses. */
export function readTime(key: string, storage: Store = SESSION): number | null {
  try {
    const raw = storage().getItem(key);
    if (raw === null || raw.trim() === '') return null;
    const value = Number(raw);
    return Number.isFinite(value) ? value : null;
  } catch {
    return null;
  }
}

export function writeTime(key: string, now: number, storage: Store = SESSION): void {
  try {
    storage().setItem(key, String(now));
  } catch {
    // Storage refused: the guard it feeds simply does not apply.
  }
}

/** Reads and removes a stored value. */
export function takeItem(key: string, storage: Store = SESSION): string | null {
  try {
    const store = storage();
    const value = store.getItem(key);
    store.removeItem(key);
    return value;
  } catch {
    return null;
  }
}
