// The layout around everything that needs a signed-in user. A public company
// profile (`/c/<handle>`) passes without signing in.
import { Navigate, useLocation } from 'react-router';
import { signInPathFor } from '@/lib/core/next-path';
import { Splash } from '@/core/pages/splash';
import { useAuthState } from '@/core/session/auth-state';
import { STAND_ALONE } from '@/modules/routes';
import { LazyExport } from '@/core/routing/page-element';
import { publicProfileHandle } from '@/core/routing/public-profile';
import { AccountGate } from './account-gate';

export function SignInGuard() {
  const location = useLocation();
  const auth = useAuthState();
  if (publicProfileHandle(location.pathname) !== null) {
    return <LazyExport loader={STAND_ALONE.companyProfile} name="CompanyProfilePage" fallback={<Splash />} />;
  }
  if (auth.status === 'loading') return <Splash />;
  if (auth.status === 'signed_out') {
    return <Navigate replace to={signInPathFor(location.pathname + location.search)} />;
  }
  return <AccountGate />;
}
