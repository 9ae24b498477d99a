// Sends the user to the current system through its hand-off start, noting the
// time so that the way back (`/auth/handoff/to-live`) accepts only this trip.
import { currentSystemAddress } from '@/core/auth/current-system';
import { HANDOFF_TO_LIVE_KEY, writeTime } from '@/core/auth/handoff';
import { leaveFor } from '@/core/auth/leave-app';

export const TO_LIVE_BEGIN_PATH = '/auth/handoff/begin';

/** False when there is no current system to go to. */
export function goToCurrentSystem(now: number = Date.now(), leave: (url: string) => void = leaveFor): boolean {
  const address = currentSystemAddress(TO_LIVE_BEGIN_PATH);
  if (address === null) return false;
  writeTime(HANDOFF_TO_LIVE_KEY, now);
  leave(address);
  return true;
}
