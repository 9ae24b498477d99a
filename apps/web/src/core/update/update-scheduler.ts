// Periodic update checks while the app is open.
import { useEffect } from 'react';
import { updateStore, type UpdateStore } from './update-store';

export const FIRST_CHECK_MS = 20_000;
export const CHECK_EVERY_MS = 360 * 60_000;
/** How often the back end's version policy (app configuration) is fetched again. */
export const VERSION_POLICY_REFETCH_MS = 30 * 60_000;

/** Checks 20 s after the start and then every 360 minutes; returns a stop function. */
export function startUpdateScheduler(store: UpdateStore = updateStore): () => void {
  const tick = () => {
    const { checking, installing } = store.getState();
    if (!checking && !installing) void store.requestCheck();
  };
  let every: ReturnType<typeof setInterval> | undefined;
  const first = setTimeout(() => {
    tick();
    every = setInterval(tick, CHECK_EVERY_MS);
  }, FIRST_CHECK_MS);
  return () => {
    clearTimeout(first);
    if (every !== undefined) clearInterval(every);
  };
}

/** Runs the scheduler while the calling component (the update banner's host) is mounted. */
export function useUpdateScheduler(store: UpdateStore = updateStore): void {
  useEffect(() => startUpdateScheduler(store), [store]);
}
