// The period-lock check of a dated form. With a closing date known from the
// form's seed the check is local; otherwise the complete dates go to
// GET period-lock, 300 ms after the last change, each reply kept 5 minutes and
// the previous one in effect while the next loads.
import { useDebouncedValue } from '@/core/pickers/use-debounced-value';
import { useCompanyQuery } from '@/core/api/use-company-query';
import { localPeriodLock, lockQueryDates, OPEN_PERIOD, readPeriodLock, type PeriodLockState } from './period-lock';

export const PERIOD_LOCK_RESOURCE = 'period-lock';
export const PERIOD_LOCK_DELAY_MS = 300;
export const PERIOD_LOCK_STALE_MS = 5 * 60_000;

export interface PeriodLockOptions {
  /** The closing date the form was opened with: a date, null for "nothing closed", undefined when unknown. */
  closedThrough?: string | null;
  enabled?: boolean;
}

export interface PeriodLockCheck extends PeriodLockState {
  /** A request for the current dates is under way (the previous reply is in effect meanwhile). */
  checking: boolean;
}

export function usePeriodLock(dates: readonly unknown[], options: PeriodLockOptions = {}): PeriodLockCheck {
  const known = options.closedThrough !== undefined;
  const joined = lockQueryDates(dates);
  const settled = useDebouncedValue(joined, PERIOD_LOCK_DELAY_MS);
  const ask = !known && (options.enabled ?? true) && settled !== '';
  const query = useCompanyQuery<unknown>(PERIOD_LOCK_RESOURCE, ask ? 'period-lock' : null, ask ? { dates: settled } : undefined, {
    staleTime: PERIOD_LOCK_STALE_MS,
    keepPrevious: true,
  });
  if (known) return { ...localPeriodLock(dates, options.closedThrough ?? null), checking: false };
  if (joined === '') return { ...OPEN_PERIOD, checking: false };
  const state = query.data === undefined ? OPEN_PERIOD : readPeriodLock(query.data);
  return { ...state, checking: query.isFetching || settled !== joined };
}
