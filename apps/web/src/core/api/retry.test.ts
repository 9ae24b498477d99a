import { QueryClient } from '@tanstack/react-query';
import { afterEach, expect, it, vi } from 'vitest';
import { ApiError } from '@/lib/api/api-error';
import { retryDelay, shouldRetry } from '@/lib/api/retry';

it.each([
  [0, new ApiError({ status: 500 }), true],
  [1, new ApiError({ status: 0, code: 'network_error' }), true],
  [2, new ApiError({ status: 503 }), false],
  [0, new ApiError({ status: 400 }), false],
  [0, new ApiError({ status: 404 }), false],
  [0, new ApiError({ status: 499 }), false],
  [0, new ApiError({ status: 401, code: 'session_expired' }), false],
  [0, new TypeError('x'), true],
  [1, new Error('x'), true],
])('shouldRetry(%i, %o) = %s', (count, error, want) => {
  expect(shouldRetry(count, error)).toBe(want);
});

it.each([
  [0, 1000],
  [1, 2000],
])('retryDelay(%i) = %i ms', (count, want) => {
  expect(retryDelay(count)).toBe(want);
});

afterEach(() => vi.useRealTimers());

it.each([
  [new ApiError({ status: 502 }), 3],
  [new ApiError({ status: 422 }), 1],
])('the query cache makes at most three attempts (%o: %i)', async (error, attempts) => {
  vi.useFakeTimers();
  const client = new QueryClient({ defaultOptions: { queries: { retry: shouldRetry, retryDelay } } });
  const fn = vi.fn(async () => Promise.reject(error));
  const run = client.fetchQuery({ queryKey: ['x'], queryFn: fn }).catch((e: unknown) => e);
  await vi.advanceTimersByTimeAsync(3000);
  expect(await run).toBe(error);
  expect(fn).toHaveBeenCalledTimes(attempts);
});
