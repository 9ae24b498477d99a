// Where AuthProvider sits in the tree. There is no identity client yet, so
// nobody can be signed in: the state settles on "signed_out" before the first
// paint. The sign-in work replaces this with AuthProvider, which drives the
// session seam from the identity session.
import { useLayoutEffect, type ReactNode } from 'react';
import { getAuthState, setAuthState } from '@/core/session/auth-state';

export function AuthSlot(props: { children: ReactNode }) {
  useLayoutEffect(() => {
    if (getAuthState().status === 'loading') setAuthState({ status: 'signed_out' });
  }, []);
  return <>{props.children}</>;
}
