export { addDays, AMMAN_TIME_ZONE, ammanClock, ammanToday, daysBetween, isIsoDate, type AmmanClock } from './amman';
export { ammanDateTime, dmy, parseDateEntry, type DateEntry } from './date-text';
