// `/signin`: a signed-in user goes on to the return path of `next` (made safe
// first: the value comes from the URL); everyone else sees the sign-in page.
import { Navigate, useSearchParams } from 'react-router';
import { safeNextPath } from '@/lib/core/next-path';
import { Splash } from '@/core/pages/splash';
import { useAuthState } from '@/core/session/auth-state';
import { LazyExport } from '@/core/routing/page-element';
import { STAND_ALONE } from './modules';

export function SignInGate() {
  const auth = useAuthState();
  const [params] = useSearchParams();
  if (auth.status === 'loading') return <Splash />;
  if (auth.status === 'signed_in') return <Navigate replace to={safeNextPath(params.get('next'))} />;
  return <LazyExport loader={STAND_ALONE.signIn} name="SignIn" fallback={<Splash />} />;
}
