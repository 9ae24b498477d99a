// The company every page works in: the account, the company of the URL, and the
// permission and module tests of its role. Providing it remembers the company as active
// and scopes the API client's company hooks to it.
import { createContext, useCallback, useContext, useEffect, useMemo, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { canFor, hasModuleFor, isOwnerRole } from '@/core/permissions';
import { useAccount } from '@/core/session/account';
import { storeActiveCompanyId } from '@/core/session/active-company';
import { ApiScopeProvider } from '@/core/api/company-seam';
import type { Me, MeCompany } from '@/core/api/me';
import { COMPANY_OUTSIDE_PROVIDER } from './strings';

export interface CompanyContextValue {
  me: Me;
  company: MeCompany;
  companyId: string;
  /** Stores the company as active and opens its dashboard, when the account has it. */
  switchTo: (companyId: string) => void;
  can: (permission: string) => boolean;
  hasModule: (key: string) => boolean;
  isOwner: boolean;
}

const CompanyContext = createContext<CompanyContextValue | null>(null);

/** Company ids are UUIDs, which do not depend on case. */
function findCompany(me: Me, id: string): MeCompany | undefined {
  const wanted = id.toLowerCase();
  return me.companies.find((c) => c.id.toLowerCase() === wanted);
}

export function companyContextValue(me: Me, company: MeCompany, navigate: (path: string) => void): CompanyContextValue {
  return {
    me,
    company,
    companyId: company.id,
    switchTo: (id) => {
      const next = findCompany(me, id);
      if (!next) return;
      storeActiveCompanyId(next.id);
      navigate(`/c/${encodeURIComponent(next.id)}/dashboard`);
    },
    can: (permission) => canFor(company, permission),
    hasModule: (key) => hasModuleFor(company.modules, key),
    isOwner: isOwnerRole(company.role),
  };
}

export function CompanyProvider(props: { companyId: string; children: ReactNode }) {
  const me = useAccount();
  const navigateTo = useNavigate();
  const navigate = useCallback((path: string) => navigateTo(path), [navigateTo]);
  const company = me ? findCompany(me, props.companyId) : undefined;
  const value = useMemo(() => (me && company ? companyContextValue(me, company, navigate) : null), [me, company, navigate]);

  useEffect(() => {
    if (company) storeActiveCompanyId(company.id);
  }, [company]);

  if (!value) return null;
  const userId = typeof me?.user?.id === 'string' ? me.user.id : null;
  return (
    <CompanyContext.Provider value={value}>
      <ApiScopeProvider companyId={value.companyId} userId={userId}>
        {props.children}
      </ApiScopeProvider>
    </CompanyContext.Provider>
  );
}

export function useCompany(): CompanyContextValue {
  const value = useContext(CompanyContext);
  if (!value) throw new Error(COMPANY_OUTSIDE_PROVIDER);
  return value;
}
