// The period-lock rules of every dated form: which dates count, the local
// check against a known closing date, and the reading of GET period-lock.
import { dmy, isIsoDate } from '@/lib/dates';
import { lockedDateText } from './strings';

export { dmy, isIsoDate };

/** The complete dates of a form, each once, in order; incomplete ones do not count. */
export function lockDates(dates: readonly unknown[]): string[] {
  const out: string[] = [];
  for (const d of dates) if (isIsoDate(d) && !out.includes(d)) out.push(d);
  return out;
}

export interface PeriodLockState {
  locked: boolean;
  /** The text of the lock; null when not locked or when the answer gave none. */
  message: string | null;
  /** The last locked date, or null when nothing is closed (or not known yet). */
  closedThrough: string | null;
}

export const OPEN_PERIOD: PeriodLockState = Object.freeze({ locked: false, message: null, closedThrough: null });

/** The check with a known closing date: locked when any date is on or before it. */
export function localPeriodLock(dates: readonly unknown[], closedThrough: string | null): PeriodLockState {
  if (!isIsoDate(closedThrough)) return { locked: false, message: null, closedThrough: null };
  const hit = lockDates(dates).find((d) => d <= closedThrough);
  return hit
    ? { locked: true, message: lockedDateText(dmy(hit), dmy(closedThrough)), closedThrough }
    : { locked: false, message: null, closedThrough };
}

/** The answer of GET period-lock: `locked`, `message_ar`, `closed_through`. */
export function readPeriodLock(answer: unknown): PeriodLockState {
  const a = typeof answer === 'object' && answer !== null ? (answer as Record<string, unknown>) : {};
  const message = typeof a.message_ar === 'string' && a.message_ar.trim() !== '' ? a.message_ar : null;
  return {
    locked: a.locked === true,
    message,
    closedThrough: isIsoDate(a.closed_through) ? a.closed_through : null,
  };
}

/** The dates as the request sends them: complete ones joined with commas; '' when none. */
export function lockQueryDates(dates: readonly unknown[]): string {
  return lockDates(dates).join(',');
}
