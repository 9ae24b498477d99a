// The company and user the API hooks work for. The shell provides it from the
// company context; tests provide it directly.
import { createContext, useContext, useMemo, type ReactNode } from 'react';

export interface ApiScope {
  readonly companyId: string | null;
  readonly userId: string | null;
}

const NO_SCOPE: ApiScope = { companyId: null, userId: null };

const ApiScopeContext = createContext<ApiScope>(NO_SCOPE);

export function ApiScopeProvider(props: { companyId?: string | null; userId?: string | null; children: ReactNode }) {
  const companyId = props.companyId ?? null;
  const userId = props.userId ?? null;
  const scope = useMemo(() => ({ companyId, userId }), [companyId, userId]);
  return <ApiScopeContext.Provider value={scope}>{props.children}</ApiScopeContext.Provider>;
}

/** The current company and user ids; both null outside a provider. */
export function useApiScope(): ApiScope {
  return useContext(ApiScopeContext);
}
