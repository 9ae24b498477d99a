// The dashboard header: today in Amman, the greeting and the user's first name.
// `now` is passed in so the rules can be tested at any instant.
import { ammanClock } from '@/lib/dates';
import { GREETING_EVENING_AR, GREETING_MORNING_AR, MONTHS_AR, WEEKDAYS_AR } from '../strings';

export interface AmmanToday {
  weekday: string;
  day: number;
  /** Levantine month name. */
  month: string;
  year: number;
  /** 0 to 23. */
  hour: number;
}

export function ammanToday(now: Date | number): AmmanToday {
  const c = ammanClock(now);
  return {
    weekday: WEEKDAYS_AR[c.weekday] ?? '',
    day: c.day,
    month: MONTHS_AR[c.month - 1] ?? '',
    year: c.year,
    hour: c.hour,
  };
}

/** "الخميس، 15 كانون الثاني 2026" */
export function dateLine(today: AmmanToday): string {
  return `${today.weekday}، ${today.day} ${today.month} ${today.year}`;
}

/** Morning until 12:00 Amman time, evening after. */
export function greetingAt(now: Date | number): string {
  return ammanToday(now).hour < 12 ? GREETING_MORNING_AR : GREETING_EVENING_AR;
}

/** The first word of the full name, else the e-mail's local part, else ''. */
export function firstName(user: { full_name?: unknown; email?: unknown } | null | undefined): string {
  const full = typeof user?.full_name === 'string' ? user.full_name.trim() : '';
  if (full !== '') return full.split(/\s+/)[0] ?? '';
  const email = typeof user?.email === 'string' ? user.email.trim() : '';
  const at = email.indexOf('@');
  return at > 0 ? email.slice(0, at) : email;
}

/** "صباح الخير، سارة", or the greeting alone without a name. */
export function greetingLine(now: Date | number, name: string): string {
  const greeting = greetingAt(now);
  return name === '' ? greeting : `${greeting}، ${name}`;
}
