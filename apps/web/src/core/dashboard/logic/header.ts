// The dashboard header: today in Amman, the greeting and the user's first name.
// `now` is passed in so the rules can be tested at any instant.
import { GREETING_EVENING_AR, GREETING_MORNING_AR, MONTHS_AR, WEEKDAYS_AR } from '../strings';

export const AMMAN_TIME_ZONE = 'Asia/Amman';

export interface AmmanToday {
  weekday: string;
  day: number;
  /** Levantine month name. */
  month: string;
  year: number;
  /** 0 to 23. */
  hour: number;
}

const WEEKDAY_INDEX: Readonly<Record<string, number>> = { Sun: 0, Mon: 1, Tue: 2, Wed: 3, Thu: 4, Fri: 5, Sat: 6 };

// Numeric parts in a fixed locale, so the names come from our own tables
// whatever locale data the browser view carries.
const AMMAN_PARTS = new Intl.DateTimeFormat('en-US', {
  timeZone: AMMAN_TIME_ZONE,
  weekday: 'short',
  year: 'numeric',
  month: 'numeric',
  day: 'numeric',
  hour: 'numeric',
  hourCycle: 'h23',
});

export function ammanToday(now: Date | number): AmmanToday {
  const parts: Record<string, string> = {};
  for (const p of AMMAN_PARTS.formatToParts(now)) parts[p.type] = p.value;
  const month = Number(parts.month);
  return {
    weekday: WEEKDAYS_AR[WEEKDAY_INDEX[parts.weekday ?? ''] ?? 0] ?? '',
    day: Number(parts.day),
    month: MONTHS_AR[month - 1] ?? '',
    year: Number(parts.year),
    hour: Number(parts.hour) % 24,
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
