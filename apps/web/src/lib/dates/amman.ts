// The company's calendar and clock: Asia/Amman, whatever zone the device is set
// to. Pure: the instant is passed in.

export const AMMAN_TIME_ZONE = 'Asia/Amman';

const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

/** A complete, real calendar date "yyyy-mm-dd". */
export function isIsoDate(value: unknown): value is string {
  if (typeof value !== 'string') return false;
  const m = ISO_DATE.exec(value);
  if (!m) return false;
  const [y, mo, d] = [Number(m[1]), Number(m[2]), Number(m[3])];
  const date = new Date(Date.UTC(y, mo - 1, d));
  return date.getUTCFullYear() === y && date.getUTCMonth() === mo - 1 && date.getUTCDate() === d;
}

export interface AmmanClock {
  /** "yyyy-mm-dd" */
  date: string;
  year: number;
  /** 1 to 12 */
  month: number;
  day: number;
  /** 0 (Sunday) to 6 */
  weekday: number;
  /** 0 to 23 */
  hour: number;
  minute: number;
}

const WEEKDAY_INDEX: Readonly<Record<string, number>> = { Sun: 0, Mon: 1, Tue: 2, Wed: 3, Thu: 4, Fri: 5, Sat: 6 };

// Numeric parts in a fixed locale, so nothing depends on the locale data the
// browser view carries.
const PARTS = new Intl.DateTimeFormat('en-US', {
  timeZone: AMMAN_TIME_ZONE,
  weekday: 'short',
  year: 'numeric',
  month: '2-digit',
  day: '2-digit',
  hour: '2-digit',
  minute: '2-digit',
  hourCycle: 'h23',
});

/** The wall clock in Amman at an instant. */
export function ammanClock(now: Date | number): AmmanClock {
  const parts: Record<string, string> = {};
  for (const p of PARTS.formatToParts(now)) parts[p.type] = p.value;
  return {
    date: `${parts.year}-${parts.month}-${parts.day}`,
    year: Number(parts.year),
    month: Number(parts.month),
    day: Number(parts.day),
    weekday: WEEKDAY_INDEX[parts.weekday ?? ''] ?? 0,
    hour: Number(parts.hour) % 24,
    minute: Number(parts.minute),
  };
}

/** Today in Amman as "yyyy-mm-dd". */
export function ammanToday(now: Date | number = Date.now()): string {
  return ammanClock(now).date;
}

function dayNumber(iso: string): number {
  const [y, m, d] = iso.split('-').map(Number);
  return Date.UTC(y!, m! - 1, d!) / 86_400_000;
}

/** `to` − `from` in calendar days; null when either is not a complete date. */
export function daysBetween(from: string | null | undefined, to: string | null | undefined): number | null {
  if (!isIsoDate(from) || !isIsoDate(to)) return null;
  return Math.round(dayNumber(to) - dayNumber(from));
}

/** The date `days` calendar days after `iso`. */
export function addDays(iso: string, days: number): string {
  if (!isIsoDate(iso)) return iso;
  const t = new Date((dayNumber(iso) + days) * 86_400_000);
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${t.getUTCFullYear()}-${pad(t.getUTCMonth() + 1)}-${pad(t.getUTCDate())}`;
}
