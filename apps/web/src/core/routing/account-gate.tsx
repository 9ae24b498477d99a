// The signed-in part of the app needs the account (its companies). The
// account loader fills the session seam from `GET /v1/me`; until an answer is
// there the splash shows.
import { Outlet } from 'react-router';
import { Splash } from '@/core/pages/splash';
import { useSessionAccount } from '@/core/session/account';
import { STAND_ALONE } from './modules';
import { LazyExport } from './page-element';

export function AccountGate() {
  const account = useSessionAccount();
  if (!account) return <Splash />;
  if (account.companies.length === 0) {
    return <LazyExport loader={STAND_ALONE.onboarding} name="FinishSetup" fallback={<Splash />} />;
  }
  return <Outlet />;
}
