// GET /v1/meta/app-config: settings the back end hands to every client.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { apiKeys } from '@/lib/api/query-keys';
import { apiGet } from '@/lib/api/request';

export interface RemoteAppConfig {
  support_whatsapp?: string | null;
  [field: string]: unknown;
}

export const APP_CONFIG_STALE_MS = 10 * 60_000;

export const appConfigQueryOptions = () =>
  queryOptions({
    queryKey: apiKeys.appConfig,
    queryFn: ({ signal }) => apiGet<RemoteAppConfig>('/v1/meta/app-config', { signal }),
    staleTime: APP_CONFIG_STALE_MS,
  });

export function useAppConfig(options: { pollInterval?: number } = {}) {
  return useQuery({ ...appConfigQueryOptions(), refetchInterval: options.pollInterval ?? false });
}
