// The period-lock check of every dated form.
export {
  dmy,
  isIsoDate,
  localPeriodLock,
  lockDates,
  lockQueryDates,
  OPEN_PERIOD,
  readPeriodLock,
  type PeriodLockState,
} from './period-lock';
export { PeriodLockBanner } from './period-lock-banner';
export {
  PERIOD_LOCK_DELAY_MS,
  PERIOD_LOCK_RESOURCE,
  PERIOD_LOCK_STALE_MS,
  usePeriodLock,
  type PeriodLockCheck,
  type PeriodLockOptions,
} from './use-period-lock';
