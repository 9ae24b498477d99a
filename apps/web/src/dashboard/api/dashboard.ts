// GET screens/dashboard: the figures of one sales period and the blocks of the
// cards, merged into one view. The page and the prefetch at account load both
// build their query from `dashboardQueryOptions`, so they share one cache entry.
import { keepPreviousData, queryOptions, useQuery, type QueryClient } from '@tanstack/react-query';
import { isUuid } from '@/core/routing/uuid';
import { useApiScope } from '@/core/api/company-seam';
import { companyPath } from '@/lib/api/company-path';
import { apiKeys } from '@/lib/api/query-keys';
import { apiGet } from '@/lib/api/request';
import { mergeDashboard, type DashboardView } from '../logic/merge';
import { DEFAULT_DASHBOARD_RANGE, type DashboardRange } from '../logic/ranges';

export const DASHBOARD_BLOCKS = 'cash,receivables,aging,top_debtors,low_stock,einvoicing';
export const DASHBOARD_STALE_MS = 60_000;

/** "dashboard", the company id, the range: under the prefix every write invalidates. */
export function dashboardKey(companyId: string, range: DashboardRange) {
  return [...apiKeys.dashboard(companyId), range] as const;
}

export async function fetchDashboard(companyId: string, range: DashboardRange, signal?: AbortSignal): Promise<DashboardView> {
  const answer = await apiGet<unknown>(companyPath(companyId, 'screens/dashboard'), {
    query: { range, blocks: DASHBOARD_BLOCKS },
    signal,
  });
  return mergeDashboard(answer);
}

export function dashboardQueryOptions(companyId: string, range: DashboardRange = DEFAULT_DASHBOARD_RANGE) {
  return queryOptions({
    queryKey: dashboardKey(companyId, range),
    queryFn: ({ signal }) => fetchDashboard(companyId, range, signal),
    staleTime: DASHBOARD_STALE_MS,
  });
}

/** The dashboard of the current company; the previous period stays while a new one loads. */
export function useDashboard(range: DashboardRange) {
  const { companyId } = useApiScope();
  return useQuery({
    ...dashboardQueryOptions(companyId ?? '', range),
    enabled: companyId !== null,
    placeholderData: keepPreviousData,
  });
}

const COMPANY_DASHBOARD_PATH = /^\/c\/([^/]+)(?:\/dashboard)?\/?$/i;

/**
 * The company whose dashboard the path opens (`/c/<uuid>` or
 * `/c/<uuid>/dashboard`), in lower case as the account lists it; else null.
 */
export function dashboardCompanyOfPath(pathname: string): string | null {
  const id = COMPANY_DASHBOARD_PATH.exec(pathname)?.[1];
  return isUuid(id) ? id.toLowerCase() : null;
}

/**
 * Starts reading the default period of the dashboard the path opens, before
 * the account is known; failures are left to the page's own query.
 */
export function prefetchDashboardForPath(client: QueryClient, pathname: string): boolean {
  const companyId = dashboardCompanyOfPath(pathname);
  if (companyId === null) return false;
  void client.prefetchQuery(dashboardQueryOptions(companyId, DEFAULT_DASHBOARD_RANGE));
  return true;
}
