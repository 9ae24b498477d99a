// Where authentication sits in the tree: the API client gets its session from
// the identity session before anything below can send a request, and
// AuthProvider drives the guards' auth state.
import { useLayoutEffect, type ReactNode } from 'react';
import { AuthProvider } from '@/core/auth/auth-provider';
import { identityApiSession } from '@/core/auth/identity-session';
import { setApiSession } from '@/lib/api/session-seam';

export function AuthSlot(props: { children: ReactNode }) {
  useLayoutEffect(() => {
    setApiSession(identityApiSession);
    return () => setApiSession(null);
  }, []);
  return <AuthProvider>{props.children}</AuthProvider>;
}
