// `c/:companyId`: the company must be one of the account's (an unknown one is
// silently swapped for the active company), and it must be on this system:
// otherwise the verification, switch or way-back screens show instead of the
// shell. The company whose shell is shown is remembered as the active one.
import { useIsFetching, useQueryClient } from '@tanstack/react-query';
import { useEffect } from 'react';
import { Navigate, useLocation, useParams } from 'react-router';
import { companyGate, isSwitchPath } from '@/core/new-system/gate';
import { Splash } from '@/core/pages/splash';
import { useSessionAccount, type SessionCompany } from '@/core/session/account';
import { pickActiveCompany, readActiveCompanyId, storeActiveCompanyId } from '@/core/session/active-company';
import { apiKeys } from '@/lib/api/query-keys';
import { useV2Lock } from '@/core/api/use-v2-lock';
import { clearV2Lock } from '@/lib/api/v2-lock';
import { LazyExport } from '@/core/routing/page-element';
import { MODULES, STAND_ALONE } from './modules';

/** Company ids are UUIDs, which do not depend on case. */
export function findCompany<C extends SessionCompany>(companies: readonly C[], id: string): C | undefined {
  const wanted = id.toLowerCase();
  return companies.find((c) => c.id.toLowerCase() === wanted);
}

export function activeCompanyPath(companyId: string, path: string): string {
  return `/c/${encodeURIComponent(companyId)}${path}`;
}

export function CompanyGuard() {
  const { companyId = '' } = useParams();
  const location = useLocation();
  const queryClient = useQueryClient();
  const account = useSessionAccount();
  const company = account ? findCompany(account.companies, companyId) : undefined;
  const lock = useV2Lock(company?.id);
  const refetching = useIsFetching({ queryKey: apiKeys.me }) > 0;
  const gate = company ? companyGate(company, lock) : null;
  const shownId = gate?.kind === 'open' ? company?.id : undefined;
  const enabled = company?.v2?.enabled === true;

  // A lock recorded by the API client means the account may be out of date.
  useEffect(() => {
    if (lock) void queryClient.refetchQueries({ queryKey: apiKeys.me });
  }, [lock, queryClient]);

  useEffect(() => {
    if (company && enabled && lock && !refetching) clearV2Lock(company.id);
  }, [company, enabled, lock, refetching]);

  useEffect(() => {
    if (shownId) storeActiveCompanyId(shownId);
  }, [shownId]);

  if (!account) return <Splash />;
  if (!company || !gate) {
    const active = pickActiveCompany(account.companies, readActiveCompanyId());
    if (!active) return <Splash />;
    return <Navigate replace to={activeCompanyPath(active.id, '/dashboard')} />;
  }
  if (gate.kind === 'unverified') {
    return <LazyExport loader={MODULES.newSystemHelp} name="V2Unverified" fallback={<Splash />} />;
  }
  if (gate.kind === 'not_enabled') {
    const name = isSwitchPath(location.pathname) ? 'V2NotEnabled' : 'ToLiveHandoff';
    return <LazyExport key={name} loader={MODULES.newSystemHelp} name={name} fallback={<Splash />} />;
  }
  return <LazyExport loader={STAND_ALONE.appShell} name="AppShell" fallback={<Splash />} />;
}
