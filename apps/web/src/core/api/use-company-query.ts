import { keepPreviousData, useQuery, type UseQueryResult } from '@tanstack/react-query';
import { useApiScope } from './company-seam';
import { companyPath } from '@/lib/api/company-path';
import { cleanQuery, type QueryRecord } from '@/lib/api/query-string';
import { apiKeys } from '@/lib/api/query-keys';
import { apiGet } from '@/lib/api/request';

export interface CompanyQueryOptions {
  /** Fresh time in ms; 30 s by default. */
  staleTime?: number;
  /** Keep the previous data on screen while a new key loads. */
  keepPrevious?: boolean;
  refetchOnWindowFocus?: boolean;
  /** Refetch every so many ms. */
  refetchInterval?: number | false;
  enabled?: boolean;
}

/** `GET` of a company resource; no request while `path` is null or no company is chosen. */
export function useCompanyQuery<T = unknown>(
  resource: string,
  path: string | null,
  query?: QueryRecord,
  options: CompanyQueryOptions = {},
): UseQueryResult<T> {
  const { companyId } = useApiScope();
  const cleaned = cleanQuery(query);
  return useQuery({
    queryKey: apiKeys.query(resource, companyId, path, cleaned),
    queryFn: ({ signal }) =>
      companyId === null || path === null
        ? Promise.reject<T>(new Error('no company or path to read'))
        : apiGet<T>(companyPath(companyId, path), { query: cleaned, signal }),
    enabled: path !== null && companyId !== null && (options.enabled ?? true),
    staleTime: options.staleTime ?? 30_000,
    placeholderData: options.keepPrevious ? keepPreviousData : undefined,
    refetchOnWindowFocus: options.refetchOnWindowFocus ?? false,
    refetchInterval: options.refetchInterval,
  });
}
