// One run of an action at a time: a second press while it runs is ignored.
// The busy state shows only when the action did not settle within two
// microtask turns, and once shown it stays at least 400 ms so it never flickers.
// That hold is only for the eye: the lock is free as soon as the action settles,
// so a follow-up (the confirm of a dialog the action opened) is never dropped.
import { useCallback, useEffect, useRef, useState } from 'react';

export const MIN_BUSY_MS = 400;

export interface ActionLock {
  busy: boolean;
  run: (action: () => Promise<unknown>) => Promise<void>;
}

export function useActionLock(): ActionLock {
  const running = useRef(false);
  const latest = useRef(0);
  const mounted = useRef(true);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const run = useCallback(async (action: () => Promise<unknown>) => {
    if (running.current) return;
    running.current = true;
    const mine = ++latest.current;
    let settled = false;
    let shownAt: number | null = null;
    void Promise.resolve()
      .then(() => undefined)
      .then(() => {
        if (!settled && mounted.current) {
          shownAt = Date.now();
          setBusy(true);
        }
      });
    try {
      await action();
    } catch (e) {
      // The action reports its own failures; an escaped one is only logged.
      console.error('qalamor: an action failed', e);
    } finally {
      settled = true;
      running.current = false;
      if (shownAt !== null) {
        const left = MIN_BUSY_MS - (Date.now() - shownAt);
        if (left > 0) await new Promise((resolve) => setTimeout(resolve, left));
      }
      // A later run owns the busy state now.
      if (mounted.current && latest.current === mine) setBusy(false);
    }
  }, []);

  return { busy, run };
}

/**
 * A busy flag owned by the caller, held on for at least 400 ms once it has
 * turned on, so a quick refetch does not flash the spinner.
 */
export function useHeldBusy(busy: boolean): boolean {
  const [held, setHeld] = useState(busy);
  const shownAt = useRef<number | null>(busy ? Date.now() : null);

  useEffect(() => {
    if (busy) {
      if (shownAt.current === null) shownAt.current = Date.now();
      setHeld(true);
      return;
    }
    if (shownAt.current === null) return;
    const left = MIN_BUSY_MS - (Date.now() - shownAt.current);
    if (left <= 0) {
      shownAt.current = null;
      setHeld(false);
      return;
    }
    const timer = setTimeout(() => {
      shownAt.current = null;
      setHeld(false);
    }, left);
    return () => clearTimeout(timer);
  }, [busy]);

  return busy || held;
}
