// The largest figure a document may carry: the back end refuses any line gross,
// net, tax, discount, subtotal, tax or total above it, and the forms refuse the
// same before sending.
import { lineCounts, type LineFigures } from './lines';
import { round3, toFils, toNumber } from './round';
import * as S from './strings';
import { computeTotalsFils } from './totals';

/** 1,000,000,000.000 dinars. */
export const MONEY_CAP_FILS = 1_000_000_000_000;
export const MONEY_CAP_TEXT = S.MONEY_CAP_TEXT;

export function aboveMoneyCap(fils: number): boolean {
  return !(Math.abs(fils) <= MONEY_CAP_FILS);
}

export interface MoneyCapProblems {
  /** Keys of the rows whose gross (quantity × price) passes the cap; their net, tax and discount cannot be lower than it allows. */
  lines: string[];
  /** Every line is within the cap but a document figure is not. */
  totals: boolean;
}

const rowKey = (line: LineFigures, index: number) => (typeof line.key === 'string' && line.key !== '' ? line.key : String(index));

/** Where a document passes the cap: its rows first; the totals only once every row is within it. */
export function moneyCapProblems(lines: readonly LineFigures[], documentDiscount: unknown): MoneyCapProblems {
  const counting = lines.map((line, i) => ({ line, key: rowKey(line, i) })).filter((r) => lineCounts(r.line));
  const over = counting
    .filter(({ line }) => aboveMoneyCap(toFils(toNumber(line.quantity) * round3(toNumber(line.unit_price)))))
    .map((r) => r.key);
  if (over.length > 0) return { lines: over, totals: false };
  // Each row is within the cap here, so these sums stay exact integers.
  const t = computeTotalsFils(
    counting.map((r) => r.line),
    documentDiscount,
  );
  const totals = [t.discount, t.subtotal, t.tax, t.total].some(aboveMoneyCap) || t.lines.some((l) => aboveMoneyCap(l.tax));
  return { lines: [], totals };
}

/** The cap's text when the document passes it anywhere, else null. */
export function moneyCapProblem(lines: readonly LineFigures[], documentDiscount: unknown): string | null {
  const p = moneyCapProblems(lines, documentDiscount);
  return p.lines.length > 0 || p.totals ? MONEY_CAP_TEXT : null;
}
