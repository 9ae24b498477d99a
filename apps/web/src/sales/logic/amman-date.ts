// Calendar days as the company counts them: "today" in Amman, and whole days
// between two ISO dates. The clock is passed in.
import { isIsoDate } from '@/core/period-lock/period-lock';

export const AMMAN_TIME_ZONE = 'Asia/Amman';

const PARTS = new Intl.DateTimeFormat('en-US', {
  timeZone: AMMAN_TIME_ZONE,
  year: 'numeric',
  month: '2-digit',
  day: '2-digit',
});

/** Today in Amman as "yyyy-mm-dd". */
export function ammanToday(now: Date | number = Date.now()): string {
  const parts: Record<string, string> = {};
  for (const p of PARTS.formatToParts(now)) parts[p.type] = p.value;
  return `${parts.year}-${parts.month}-${parts.day}`;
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
