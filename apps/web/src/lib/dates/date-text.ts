// Dates as users see and type them: dd/mm/yyyy, and instants as Amman wall time.
import { typedText } from '@/lib/text/arabic';
import { ammanClock, isIsoDate } from './amman';
import * as S from './strings';

const ISO_DAY = /^(\d{4})-(\d{2})-(\d{2})$/;
// An instant as the back end writes it: a date, a time, and a zone (none means UTC).
const STAMP = /^(\d{4}-\d{2}-\d{2})[T ](\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?)(Z|[+-]\d{2}:?\d{2})?$/i;
const TYPED = /^(\d{1,2})[/.\-\\](\d{1,2})[/.\-\\](\d{4})$/;
const TYPED_ISO = /^(\d{4})[/.\-\\](\d{1,2})[/.\-\\](\d{1,2})$/;
const YEAR_MIN = 1900;
const YEAR_MAX = 2199;

const pad = (n: number) => String(n).padStart(2, '0');

/** "yyyy-mm-dd" as "dd/mm/yyyy"; anything else unchanged. */
export function dmy(iso: string): string {
  const m = ISO_DAY.exec(iso);
  return m ? `${m[3]}/${m[2]}/${m[1]}` : iso;
}

export type DateEntry = { ok: true; iso: string } | { ok: false; empty: boolean; message: string | null };

/**
 * A typed date: day/month/year (with /, - or . between, Arabic-Indic digits
 * too), or a pasted yyyy-mm-dd. Not a real calendar day: refused, never guessed.
 */
export function parseDateEntry(text: string): DateEntry {
  const clean = typedText(String(text ?? '')).replace(/\s+/g, '');
  if (clean === '') return { ok: false, empty: true, message: null };
  const dayFirst = TYPED.exec(clean);
  const yearFirst = dayFirst ? null : TYPED_ISO.exec(clean);
  if (!dayFirst && !yearFirst) return { ok: false, empty: false, message: S.DATE_FORMAT };
  const [day, month, year] = dayFirst
    ? [Number(dayFirst[1]), Number(dayFirst[2]), Number(dayFirst[3])]
    : [Number(yearFirst![3]), Number(yearFirst![2]), Number(yearFirst![1])];
  const iso = `${year}-${pad(month)}-${pad(day)}`;
  if (year < YEAR_MIN || year > YEAR_MAX || !isIsoDate(iso)) return { ok: false, empty: false, message: S.DATE_NOT_REAL };
  return { ok: true, iso };
}

/**
 * An instant of the back end ("2026-12-31T11:33:00Z", or without a zone, which
 * is UTC) as Amman wall time "dd/mm/yyyy hh:mm"; a bare date as "dd/mm/yyyy";
 * anything else unchanged.
 */
export function ammanDateTime(stamp: string): string {
  const text = stamp.trim();
  if (ISO_DAY.test(text)) return dmy(text);
  const m = STAMP.exec(text);
  if (!m) return stamp;
  const zone = m[3] ? m[3].toUpperCase().replace(/^([+-]\d{2})(\d{2})$/, '$1:$2') : 'Z';
  const at = Date.parse(`${m[1]}T${m[2]}${zone}`);
  if (!Number.isFinite(at)) return stamp;
  const c = ammanClock(at);
  return `${dmy(c.date)} ${pad(c.hour)}:${pad(c.minute)}`;
}
