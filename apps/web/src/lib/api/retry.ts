// Query retries: a client error (4xx) will not change by asking again; other
// failures get two more tries, 1 s and then 2 s apart. Writes never retry.
import { ApiError } from './api-error';

export const QUERY_RETRIES = 2;

/** `failureCount` is the number of retries already made (the query cache's convention). */
export function shouldRetry(failureCount: number, error: unknown): boolean {
  if (failureCount >= QUERY_RETRIES) return false;
  return !(error instanceof ApiError && error.status >= 400 && error.status <= 499);
}

/** Wait before retry `failureCount + 1`: 1000 ms, then 2000 ms. */
export function retryDelay(failureCount: number): number {
  return 1000 * 2 ** failureCount;
}

/** Freshness and keep times of the cache as a whole; single hooks say otherwise where they must. */
export const QUERY_DEFAULTS = {
  retry: shouldRetry,
  retryDelay,
  staleTime: 30_000,
  gcTime: 10 * 60_000,
} as const;
