// The signed-in part of the app needs the account. It is read from
// `GET /v1/me` (fresh for 5 minutes), each answer merged with the previous
// one, given to everything below and mirrored for readers outside React.
import { useQueryClient } from '@tanstack/react-query';
import { useLayoutEffect, useMemo, useState } from 'react';
import { Outlet, useLocation } from 'react-router';
import { useAuth } from '@/core/auth/auth-provider';
import { SIGN_OUT_AR } from '@/core/auth/strings';
import { prefetchDashboardForPath } from '@/dashboard/routes';
import { LoadErrorState } from '@/core/feedback/load-error-state';
import { Splash } from '@/core/pages/splash';
import { AccountProvider, getSessionAccount, mergeAccount, setSessionAccount } from '@/core/session/account';
import { useMe } from '@/core/api/me';
import { LazyExport } from '@/core/routing/page-element';
import { STAND_ALONE } from './modules';

export function AccountGate() {
  const client = useQueryClient();
  const { pathname } = useLocation();
  // The dashboard's data starts loading with the account, not after it.
  useState(() => prefetchDashboardForPath(client, pathname));
  const me = useMe();
  const { signOut } = useAuth();
  // The mirrored account is the previous merged answer (null after sign-out).
  const account = useMemo(() => (me.data ? mergeAccount(getSessionAccount(), me.data) : null), [me.data]);

  useLayoutEffect(() => {
    if (account) setSessionAccount(account);
  }, [account]);

  if (!account) {
    if (me.isError) {
      return (
        <Splash>
          <LoadErrorState error={me.error} onRetry={() => void me.refetch()} retrying={me.isFetching} />
          <button
            type="button"
            onClick={() => void signOut()}
            className="rounded-lg px-4 py-2 text-sm font-semibold text-zinc-600 hover:bg-zinc-100 dark:text-zinc-300 dark:hover:bg-zinc-800"
          >
            {SIGN_OUT_AR}
          </button>
        </Splash>
      );
    }
    return <Splash />;
  }
  if (!Array.isArray(account.companies) || account.companies.length === 0) {
    return <LazyExport loader={STAND_ALONE.onboarding} name="FinishSetup" fallback={<Splash />} />;
  }
  return (
    <AccountProvider account={account}>
      <Outlet />
    </AccountProvider>
  );
}
