// GET /v1/me: the signed-in account and its companies.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { apiKeys } from '@/lib/api/query-keys';
import { apiGet } from '@/lib/api/request';
import { clearV2Lock } from '@/lib/api/v2-lock';

export interface MeCompany {
  id: string;
  name: string;
  name_ar?: string | null;
  role: string;
  city?: string | null;
  logo_url?: string | null;
  permissions?: string[] | null;
  modules?: string[] | null;
  v2?: { enabled: boolean; can_switch: boolean } | null;
  [setting: string]: unknown;
}

export interface Me {
  user: { email: string; full_name?: string | null; [field: string]: unknown };
  companies: MeCompany[];
  [field: string]: unknown;
}

export const ME_STALE_MS = 5 * 60_000;

/** Reads the account; a company that it shows enabled loses its new-system lock. */
export async function fetchMe(signal?: AbortSignal): Promise<Me> {
  const me = await apiGet<Me>('/v1/me', { signal });
  for (const company of Array.isArray(me?.companies) ? me.companies : []) {
    if (company?.v2?.enabled === true && typeof company.id === 'string') clearV2Lock(company.id);
  }
  return me;
}

export const meQueryOptions = () =>
  queryOptions({
    queryKey: apiKeys.me,
    queryFn: ({ signal }) => fetchMe(signal),
    staleTime: ME_STALE_MS,
  });

export function useMe(options: { enabled?: boolean } = {}) {
  return useQuery({ ...meQueryOptions(), enabled: options.enabled ?? true });
}
