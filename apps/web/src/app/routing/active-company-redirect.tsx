// A signed-in path outside `/c/` (`/invoices?status=draft`, `/`) is taken into
// the active company, keeping the path and the search.
import { Navigate, useLocation } from 'react-router';
import { Splash } from '@/core/pages/splash';
import { useSessionAccount } from '@/core/session/account';
import { pickActiveCompany, readActiveCompanyId } from '@/core/session/active-company';
import { activeCompanyPath } from './company-guard';

export function ActiveCompanyRedirect() {
  const location = useLocation();
  const account = useSessionAccount();
  const active = account ? pickActiveCompany(account.companies, readActiveCompanyId()) : null;
  if (!active) return <Splash />;
  const path = location.pathname === '/' ? '/dashboard' : location.pathname;
  return <Navigate replace to={activeCompanyPath(active.id, path) + location.search} />;
}
