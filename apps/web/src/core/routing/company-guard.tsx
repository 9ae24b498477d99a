// `c/:companyId`: the company must be one of the account's; an unknown one is
// silently swapped for the active company. The company shown is remembered as
// the active one.
import { useEffect } from 'react';
import { Navigate, useParams } from 'react-router';
import { Splash } from '@/core/pages/splash';
import { useSessionAccount, type SessionCompany } from '@/core/session/account';
import { pickActiveCompany, readActiveCompanyId, storeActiveCompanyId } from '@/core/session/active-company';
import { STAND_ALONE } from './modules';
import { LazyExport } from './page-element';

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
  const account = useSessionAccount();
  const company = account ? findCompany(account.companies, companyId) : undefined;
  const shownId = company?.id;

  useEffect(() => {
    if (shownId) storeActiveCompanyId(shownId);
  }, [shownId]);

  if (!account) return <Splash />;
  if (!company) {
    const active = pickActiveCompany(account.companies, readActiveCompanyId());
    if (!active) return <Splash />;
    return <Navigate replace to={activeCompanyPath(active.id, '/dashboard')} />;
  }
  return <LazyExport loader={STAND_ALONE.appShell} name="AppShell" fallback={<Splash />} />;
}
