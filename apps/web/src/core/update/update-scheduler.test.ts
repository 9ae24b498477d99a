import { afterEach, expect, it, vi } from 'vitest';
import { CHECK_EVERY_MS, FIRST_CHECK_MS, startUpdateScheduler } from './update-scheduler';
import { createUpdateStore } from './update-store';

afterEach(() => {
  vi.useRealTimers();
});

it('checks 20 s after the start, then every 360 minutes, and stops when asked', async () => {
  vi.useFakeTimers();
  const check = vi.fn(async () => null);
  const store = createUpdateStore({ checkForUpdate: check, installUpdate: async () => undefined });
  const stop = startUpdateScheduler(store);
  await vi.advanceTimersByTimeAsync(FIRST_CHECK_MS - 1);
  expect(check).toHaveBeenCalledTimes(0);
  await vi.advanceTimersByTimeAsync(1);
  expect(check).toHaveBeenCalledTimes(1);
  await vi.advanceTimersByTimeAsync(CHECK_EVERY_MS * 2);
  expect(check).toHaveBeenCalledTimes(3);
  stop();
  await vi.advanceTimersByTimeAsync(CHECK_EVERY_MS * 2);
  expect(check).toHaveBeenCalledTimes(3);
});

it('skips a turn while an install runs', async () => {
  vi.useFakeTimers();
  const check = vi.fn(async () => ({ version: '0.2.0', notes: '' }));
  const store = createUpdateStore({ checkForUpdate: check, installUpdate: () => new Promise<void>(() => undefined) });
  await store.check();
  void store.install();
  const stop = startUpdateScheduler(store);
  await vi.advanceTimersByTimeAsync(FIRST_CHECK_MS + CHECK_EVERY_MS);
  expect(check).toHaveBeenCalledTimes(1);
  stop();
});
