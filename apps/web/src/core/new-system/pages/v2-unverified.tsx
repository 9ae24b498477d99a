// The account does not say whether the company is on this system yet: read it
// again a few times by itself, and let the user retry, ask support or leave.
import { useEffect, useRef } from 'react';
import { RetryButton } from '@/core/feedback/retry-button';
import { useMe } from '@/core/api/me';
import { GateFrame, SignOutButton, SupportLink } from '../gate-kit';
import { UNVERIFIED } from '../strings';

/** When the account is read again after the screen opens. */
export const UNVERIFIED_RETRY_MS = [1500, 4000, 9000] as const;

export function V2Unverified() {
  const me = useMe();
  const latest = useRef(me);
  latest.current = me;

  useEffect(() => {
    const timers = UNVERIFIED_RETRY_MS.map((ms) =>
      setTimeout(() => {
        // A retry that is still running is not doubled.
        if (!latest.current.isFetching) void latest.current.refetch();
      }, ms),
    );
    return () => timers.forEach(clearTimeout);
  }, []);

  return (
    <GateFrame page="V2Unverified" title={UNVERIFIED.title}>
      <p className="text-sm text-zinc-600 dark:text-zinc-300">{UNVERIFIED.text}</p>
      <div className="flex flex-wrap gap-2">
        <RetryButton onRetry={() => void me.refetch()} busy={me.isFetching} />
        <SupportLink />
        <SignOutButton />
      </div>
    </GateFrame>
  );
}
