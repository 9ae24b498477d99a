// Who is signed in, for the whole UI. Starts "loading", settles from the
// session held at start, then follows every change of the identity session,
// keeping the guards' auth-state seam in step.
import { useQueryClient } from '@tanstack/react-query';
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { setSessionAccount } from '@/core/session/account';
import { readActiveCompanyId } from '@/core/session/active-company';
import { setAuthState, type AuthStatus } from '@/core/session/auth-state';
import { applyDraftOwner } from '@/core/session/drafts';
import { trackSignIn } from '@/lib/api/session-seam';
import { claimSession } from './api/session-claim';
import { initSession, signInWithPassword, signOutSession, subscribeUser, type SessionUser } from './identity-session';
import { USE_AUTH_OUTSIDE } from './strings';

export interface AuthValue {
  readonly status: AuthStatus;
  readonly user: SessionUser | null;
  /** Signs in and claims the session; rejects with the identity error. */
  signIn(email: string, password: string): Promise<void>;
  /** A normal sign-out purges the drafts on this device; a forced one keeps them. */
  signOut(options?: { forced?: boolean }): Promise<void>;
}

const AuthContext = createContext<AuthValue | null>(null);

interface Known {
  readonly status: AuthStatus;
  readonly user: SessionUser | null;
}

const LOADING: Known = { status: 'loading', user: null };

export function AuthProvider(props: { children: ReactNode }) {
  const queryClient = useQueryClient();
  const [known, setKnown] = useState<Known>(LOADING);
  const userRef = useRef<SessionUser | null>(null);

  const apply = useCallback(
    (next: SessionUser | null) => {
      const previous = userRef.current;
      // The same user keeps the same object, so nothing re-renders on a token refresh.
      const user = next && previous && previous.id === next.id && previous.email === next.email ? previous : next;
      userRef.current = user;
      if (user) {
        if (previous?.id !== user.id) applyDraftOwner(user.id, readActiveCompanyId());
        setAuthState({ status: 'signed_in', userId: user.id });
      } else {
        if (previous) {
          queryClient.clear();
          setSessionAccount(null);
        }
        setAuthState({ status: 'signed_out' });
      }
      const status: AuthStatus = user ? 'signed_in' : 'signed_out';
      setKnown((was) => (was.status === status && was.user === user ? was : { status, user }));
    },
    [queryClient],
  );

  useEffect(() => {
    let live = true;
    let changed = false;
    const unsubscribe = subscribeUser((user) => {
      changed = true;
      if (live) apply(user);
    });
    initSession().then(
      (user) => {
        if (live && !changed) apply(user);
      },
      (e: unknown) => {
        console.warn('qalamor: reading the held session failed', e);
        if (live && !changed) apply(null);
      },
    );
    return () => {
      live = false;
      unsubscribe();
    };
  }, [apply]);

  const signIn = useCallback(async (email: string, password: string) => {
    await trackSignIn(
      (async () => {
        const { accessToken } = await signInWithPassword(email, password);
        await claimSession(accessToken);
      })(),
    );
  }, []);

  const signOut = useCallback(
    async (options?: { forced?: boolean }) => {
      await signOutSession(options);
      queryClient.clear();
    },
    [queryClient],
  );

  const value = useMemo<AuthValue>(() => ({ status: known.status, user: known.user, signIn, signOut }), [known, signIn, signOut]);
  return <AuthContext.Provider value={value}>{props.children}</AuthContext.Provider>;
}

export function useAuth(): AuthValue {
  const value = useContext(AuthContext);
  if (!value) throw new Error(USE_AUTH_OUTSIDE);
  return value;
}

/** For tests of pages that read the session: provides a fixed value. */
export function AuthTestProvider(props: { value: AuthValue; children: ReactNode }) {
  return <AuthContext.Provider value={props.value}>{props.children}</AuthContext.Provider>;
}
