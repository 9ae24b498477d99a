// A company that is not on this system: on opening, decide whether to send the
// user to the current system; otherwise (or when the user just came back from
// there) show the switch page.
import { useEffect, useRef, useState } from 'react';
import { currentSystemBase } from '@/core/auth/current-system';
import { HANDOFF_ARRIVED_KEY, HANDOFF_FAILED_KEY, readTime } from '@/core/auth/handoff';
import { Splash } from '@/core/pages/splash';
import { goToCurrentSystem } from '../go-to-live';
import { OPENING_AR } from '../strings';
import { shouldGoToLive } from '../to-live-decision';
import { useGateCompany } from '../use-gate-company';
import { V2NotEnabled } from './v2-not-enabled';

export function ToLiveHandoff() {
  const { company } = useGateCompany();
  const [going] = useState(() =>
    shouldGoToLive({
      role: company?.role,
      enabled: company?.v2?.enabled,
      arrivedAt: readTime(HANDOFF_ARRIVED_KEY),
      failedAt: readTime(HANDOFF_FAILED_KEY),
      now: Date.now(),
      canLeave: company !== null && currentSystemBase() !== null,
    }),
  );
  const left = useRef(false);

  useEffect(() => {
    if (!going || left.current) return;
    left.current = true;
    goToCurrentSystem();
  }, [going]);

  if (!going) return <V2NotEnabled />;
  return (
    <div data-page="ToLiveHandoff">
      <Splash>
        <p role="status" className="text-sm text-zinc-600 dark:text-zinc-300">
          {OPENING_AR}
        </p>
      </Splash>
    </div>
  );
}
