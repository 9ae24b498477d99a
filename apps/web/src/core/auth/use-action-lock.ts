// One run of an action at a time: a second press while it runs is ignored.
// The busy state shows only when the action did not settle within two
// microtask turns, and once shown it stays at least 400 ms so it never flickers.
import { useCallback, useEffect, useRef, useState } from 'react';

export const MIN_BUSY_MS = 400;

export function useActionLock(): { busy: boolean; run: (action: () => Promise<unknown>) => Promise<void> } {
  const running = useRef(false);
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
      if (shownAt !== null) {
        const left = MIN_BUSY_MS - (Date.now() - shownAt);
        if (left > 0) await new Promise((resolve) => setTimeout(resolve, left));
      }
      running.current = false;
      if (mounted.current) setBusy(false);
    }
  }, []);

  return { busy, run };
}
