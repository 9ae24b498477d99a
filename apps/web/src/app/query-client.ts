// The one query cache of the page. Retries follow the API client's rule (at
// most two, never after a 4xx answer); focus does not refetch; entries that no
// page uses are dropped after ten minutes. Writes never retry.
import { QueryClient } from '@tanstack/react-query';
import { QUERY_DEFAULTS, retryDelay, shouldRetry } from '@/lib/api/retry';

export const UNUSED_CACHE_MS = 10 * 60_000;

export function createQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: {
        ...QUERY_DEFAULTS,
        retry: shouldRetry,
        retryDelay,
        refetchOnWindowFocus: false,
        gcTime: UNUSED_CACHE_MS,
      },
      mutations: { retry: false },
    },
  });
}
