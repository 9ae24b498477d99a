// What the API client needs from the identity session, filled in by the
// sign-in work at boot. Until then requests go without a token and a 401 ends
// as `session_expired`.
//
// Also shared here: the single token refresh and the single forced sign-out in
// flight, and the sign-in marks that the session-replaced rule reads.

export interface ApiSession {
  /** The current access token, or null when signed out. */
  getAccessToken(): string | null | Promise<string | null>;
  /** Asks the identity service for a new token; true when a new session was obtained. */
  refresh(): Promise<boolean>;
  /** Signs the session out marked "forced", so drafts kept on the device stay. */
  forceSignOut(): Promise<void>;
}

let session: ApiSession | null = null;
let refreshing: Promise<boolean> | null = null;
let signingOut: Promise<void> | null = null;
let signInInProgress: Promise<unknown> | null = null;
let lastSignInFinishedAt = Number.NEGATIVE_INFINITY;

export function setApiSession(next: ApiSession | null): void {
  session = next;
}

export async function accessToken(): Promise<string | null> {
  if (!session) return null;
  try {
    return (await session.getAccessToken()) ?? null;
  } catch (e) {
    console.error('qalamor: reading the access token failed', e);
    return null;
  }
}

/** One refresh for every caller that asks while it runs; a throwing refresh counts as failed. */
export function refreshOnce(): Promise<boolean> {
  if (refreshing) return refreshing;
  const current = session;
  const run = (async () => {
    if (!current) return false;
    try {
      return (await current.refresh()) === true;
    } catch (e) {
      console.error('qalamor: token refresh failed', e);
      return false;
    }
  })();
  refreshing = run.finally(() => {
    refreshing = null;
  });
  return refreshing;
}

/** One forced sign-out for every caller that asks while it runs; it never rejects. */
export function forceSignOutOnce(): Promise<void> {
  if (signingOut) return signingOut;
  const current = session;
  const run = (async () => {
    if (!current) return;
    try {
      await current.forceSignOut();
    } catch (e) {
      console.error('qalamor: forced sign-out failed', e);
    }
  })();
  signingOut = run.finally(() => {
    signingOut = null;
  });
  return signingOut;
}

/**
 * Marks a sign-in (or magic-link verification) in progress until `work`
 * settles; on success records the finish time. Returns `work` unchanged.
 */
export function trackSignIn<T>(work: Promise<T>, now: () => number = Date.now): Promise<T> {
  signInInProgress = work;
  work.then(
    () => {
      lastSignInFinishedAt = now();
      if (signInInProgress === work) signInInProgress = null;
    },
    () => {
      if (signInInProgress === work) signInInProgress = null;
    },
  );
  return work;
}

export function currentSignIn(): Promise<unknown> | null {
  return signInInProgress;
}

export function lastSignInFinish(): number {
  return lastSignInFinishedAt;
}

/** Forgets the session and every shared mark; for tests and a full reset. */
export function resetApiSession(): void {
  session = null;
  refreshing = null;
  signingOut = null;
  signInInProgress = null;
  lastSignInFinishedAt = Number.NEGATIVE_INFINITY;
}
