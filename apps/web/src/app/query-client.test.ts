import { describe, expect, it } from 'vitest';
import { ApiError } from '@/lib/api/api-error';
import { createQueryClient, UNUSED_CACHE_MS } from './query-client';

describe('createQueryClient', () => {
  const defaults = createQueryClient().getDefaultOptions();

  it('keeps unused entries ten minutes and does not refetch on focus', () => {
    expect(defaults.queries?.gcTime).toBe(UNUSED_CACHE_MS);
    expect(UNUSED_CACHE_MS).toBe(600_000);
    expect(defaults.queries?.refetchOnWindowFocus).toBe(false);
    expect(defaults.mutations?.retry).toBe(false);
  });

  it('retries twice at most, and never a client error', () => {
    const retry = defaults.queries?.retry as (count: number, error: unknown) => boolean;
    const network = new TypeError('Load failed');
    expect([0, 1, 2].map((n) => retry(n, network))).toEqual([true, true, false]);
    expect(retry(0, new ApiError({ status: 404 }))).toBe(false);
  });
});
