// The identity session as the rest of the UI uses it: initialise, access
// token, refresh, sign in, verify a magic link, sign out (optionally forced),
// account, change password, and user changes. The client itself is made once,
// on first need; asking for a token or the account while nothing is held and
// no client exists answers nothing without making one.
import type { Session } from '@supabase/supabase-js';
import { isSessionHeld } from '@/core/session/held-session';
import { purgeDrafts } from '@/core/session/drafts';
import type { ApiSession } from '@/lib/api/session-seam';
import { config } from '@/lib/core/config';
import type { IdentityClient, SupabaseSessionOptions } from './create-supabase-session';
import { magicLinkErrorText, passwordChangeErrorText } from './identity-errors';
import { secureSessionStorage, SESSION_STORAGE_KEY } from './secure-session-storage';
import { PASSWORD_CHANGE_ERROR_AR } from './strings';

/** The signed-in user as the UI sees it. */
export interface SessionUser {
  readonly id: string;
  readonly email: string;
}

export interface SessionAccountInfo {
  readonly email: string;
  readonly emailVerified: boolean;
}

export type UserListener = (user: SessionUser | null) => void;

/** Storage keys of the two short-lived clients; neither persists anything. */
export const HANDOFF_STORAGE_KEY = `${SESSION_STORAGE_KEY}.handoff`;
export const CHECK_STORAGE_KEY = `${SESSION_STORAGE_KEY}.check`;

let client: Promise<IdentityClient> | null = null;
const listeners = new Set<UserListener>();

function tell(user: SessionUser | null): void {
  for (const listener of [...listeners]) {
    try {
      listener(user);
    } catch (e) {
      console.error('qalamor: user listener failed', e);
    }
  }
}

export function userOfSession(session: Session | null | undefined): SessionUser | null {
  const user = session?.user;
  if (!user || typeof user.id !== 'string' || user.id === '') return null;
  return { id: user.id, email: typeof user.email === 'string' ? user.email : '' };
}

const factory = () => import('./create-supabase-session');

function clientOptions(storageKey: string, persist: boolean): SupabaseSessionOptions {
  return {
    url: config.supabaseUrl,
    publishableKey: config.supabaseAnonKey,
    storageKey,
    storage: persist ? secureSessionStorage : undefined,
    persist,
  };
}

function mainClient(): Promise<IdentityClient> {
  if (!client) {
    const made = factory().then(({ createSupabaseSession }) => {
      const c = createSupabaseSession(clientOptions(SESSION_STORAGE_KEY, true));
      c.onAuthStateChange((_event, session) => tell(userOfSession(session)));
      return c;
    });
    client = made;
    // A module that failed to load may load next time.
    made.catch(() => {
      if (client === made) client = null;
    });
  }
  return client;
}

/** No client was made and no session is held: there is nothing to ask. */
function nothingHeld(): boolean {
  return client === null && !isSessionHeld();
}

async function secondClient(storageKey: string): Promise<IdentityClient> {
  const { createSupabaseSession } = await factory();
  return createSupabaseSession(clientOptions(storageKey, false));
}

/** Whether the page's client was made; for tests. */
export function hasIdentityClient(): boolean {
  return client !== null;
}

/** Makes the page's client (the boot schedule calls this). */
export function ensureIdentityClient(): Promise<unknown> {
  return mainClient();
}

/** The user of the session held at start, or null. */
export async function initSession(): Promise<SessionUser | null> {
  if (nothingHeld()) return null;
  const c = await mainClient();
  const { data, error } = await c.getSession();
  if (error) throw error;
  return userOfSession(data.session);
}

export async function accessToken(): Promise<string | null> {
  if (nothingHeld()) return null;
  const { data } = await (await mainClient()).getSession();
  return data.session?.access_token ?? null;
}

/** True when a new session was obtained. */
export async function refreshSession(): Promise<boolean> {
  if (nothingHeld()) return false;
  const { data, error } = await (await mainClient()).refreshSession();
  return !error && data.session !== null;
}

export interface SignedIn {
  readonly user: SessionUser;
  readonly accessToken: string;
}

/** Password sign-in; rejects with the identity error. */
export async function signInWithPassword(email: string, password: string): Promise<SignedIn> {
  const c = await mainClient();
  const { data, error } = await c.signInWithPassword({ email, password });
  if (error) throw error;
  const user = userOfSession(data.session);
  if (!user || !data.session) throw new Error('sign-in answered without a session');
  return { user, accessToken: data.session.access_token };
}

/**
 * Ends the session here (local scope). A normal sign-out also purges the
 * drafts on the device; a forced one keeps them for the same user. When the
 * identity service cannot be told, the session still ends on this device.
 */
export async function signOutSession(options: { forced?: boolean } = {}): Promise<void> {
  if (nothingHeld()) {
    tell(null);
  } else {
    try {
      const { error } = await (await mainClient()).signOut({ scope: 'local' });
      if (error) throw error;
    } catch (e) {
      console.warn('qalamor: the identity service did not take the sign-out', e);
      secureSessionStorage.removeItem(SESSION_STORAGE_KEY);
      tell(null);
    }
  }
  if (!options.forced) purgeDrafts();
}

/** The e-mail and e-mail-verified flag of the held session, or null. */
export async function sessionAccount(): Promise<SessionAccountInfo | null> {
  if (nothingHeld()) return null;
  const { data } = await (await mainClient()).getSession();
  const user = data.session?.user;
  if (!user) return null;
  return { email: user.email ?? '', emailVerified: user.user_metadata?.email_verified === true };
}

export type MagicLinkResult =
  | {
      readonly ok: true;
      readonly user: SessionUser;
      /** Makes the verified session this page's session; gives its access token. */
      adopt(): Promise<string>;
      /** Ends the verified session without touching this page's. */
      discard(): Promise<void>;
    }
  | { readonly ok: false; readonly text: string };

/**
 * Verifies a magic link with a second, non-persisting client, so that nothing
 * changes here until the caller adopts the result.
 */
export async function verifyMagicLink(tokenHash: string): Promise<MagicLinkResult> {
  let second: IdentityClient | null = null;
  try {
    second = await secondClient(HANDOFF_STORAGE_KEY);
    const { data, error } = await second.verifyOtp({ type: 'magiclink', token_hash: tokenHash });
    if (error) throw error;
    const session = data.session;
    const user = userOfSession(session);
    if (!session || !user) throw new Error('the magic link gave no session');
    const verifier = second;
    return {
      ok: true,
      user,
      async adopt() {
        void verifier.dispose();
        const { data: adopted, error: adoptError } = await (
          await mainClient()
        ).setSession({
          access_token: session.access_token,
          refresh_token: session.refresh_token,
        });
        if (adoptError) throw adoptError;
        return adopted.session?.access_token ?? session.access_token;
      },
      async discard() {
        try {
          await verifier.signOut({ scope: 'local' });
        } catch (e) {
          console.warn('qalamor: ending the verified session failed', e);
        } finally {
          void verifier.dispose();
        }
      },
    };
  } catch (e) {
    if (second) void second.dispose();
    return { ok: false, text: magicLinkErrorText(e) };
  }
}

export type PasswordChangeResult = { readonly ok: true; readonly othersSignedOut: boolean } | { readonly ok: false; readonly text: string };

function isSessionMissing(error: unknown): boolean {
  return typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'AuthSessionMissingError';
}

/**
 * Checks the current password, sets the new one and signs the other sessions
 * out. The check signs in with a second, non-persisting client (and ends that
 * session at once): signing in with the page's own client would replace the
 * session held here.
 */
export async function changePassword(current: string, next: string): Promise<PasswordChangeResult> {
  const gone = { ok: false, text: PASSWORD_CHANGE_ERROR_AR.sessionGone } as const;
  if (nothingHeld()) return gone;
  try {
    const main = await mainClient();
    const { data } = await main.getSession();
    const email = data.session?.user.email;
    if (!data.session || !email) return gone;

    const checker = await secondClient(CHECK_STORAGE_KEY);
    try {
      const { error } = await checker.signInWithPassword({ email, password: current });
      if (error) return { ok: false, text: passwordChangeErrorText(error) };
      await checker.signOut({ scope: 'local' });
    } finally {
      void checker.dispose();
    }

    const { error } = await main.updateUser({ password: next });
    if (error) return isSessionMissing(error) ? gone : { ok: false, text: passwordChangeErrorText(error) };
    const { error: othersError } = await main.signOut({ scope: 'others' });
    return { ok: true, othersSignedOut: !othersError };
  } catch (e) {
    return isSessionMissing(e) ? gone : { ok: false, text: passwordChangeErrorText(e) };
  }
}

/** Tells `listener` every change of the user; returns the unsubscribe. */
export function subscribeUser(listener: UserListener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

/** What the API client needs from the session. */
export const identityApiSession: ApiSession = {
  getAccessToken: accessToken,
  refresh: refreshSession,
  forceSignOut: () => signOutSession({ forced: true }),
};

/** Drops the client and every listener; for tests. */
export async function resetIdentitySession(): Promise<void> {
  const current = client;
  client = null;
  listeners.clear();
  if (current) {
    try {
      await (await current).dispose();
    } catch {
      // A client that never loaded has nothing to stop.
    }
  }
}
