// Texts of the list pager (pure).
import { normalizeArabic } from '@/lib/text/arabic';
import { formatCount } from './format';
import { LIST } from './strings';

export interface ShownRange {
  from: number;
  to: number;
}

/** Rows A–B of the whole list that a page shows. */
export function shownRange(page: number, pageSize: number, rowCount: number): ShownRange {
  const from = rowCount > 0 ? (page - 1) * pageSize + 1 : 0;
  return { from, to: rowCount > 0 ? from + rowCount - 1 : 0 };
}

function totalText(total: number, estimate: boolean): string {
  return `${estimate ? LIST.estimate : ''}${formatCount(total)}`;
}

/** "عرض A–B من T unit", "≈ " before an estimated T; without T while it is unknown. */
export function countText(range: ShownRange, total: number | undefined, estimate: boolean, unit?: string): string {
  const shown = `${LIST.shown}${formatCount(range.from)}–${formatCount(range.to)}`;
  if (total === undefined) return shown;
  return `${shown}${LIST.of}${totalText(total, estimate)}${unit ? ` ${unit}` : ''}`;
}

/** "الصفحة X من Y — عرض A إلى B من T", for screen readers after a page change. */
export function announceText(
  page: number,
  pages: number | undefined,
  range: ShownRange,
  total: number | undefined,
  estimate: boolean,
): string {
  const where = `${LIST.page}${formatCount(page)}${pages !== undefined ? `${LIST.of}${formatCount(pages)}` : ''}`;
  const shown = `${LIST.shown}${formatCount(range.from)}${LIST.to}${formatCount(range.to)}`;
  return `${where} — ${shown}${total !== undefined ? `${LIST.of}${totalText(total, estimate)}` : ''}`;
}

/** The window notice: "يعرض النظام أول N نتيجة فقط. …". */
export function windowText(rows: number): string {
  return `${LIST.windowBefore}${formatCount(rows)}${LIST.windowAfter}`;
}

/** A typed page number (Arabic digits too), kept within 1..last; null when it is not a number. */
export function parseJump(raw: string, last: number): number | null {
  const text = normalizeArabic(raw).replace(/[,\u066c\s]/g, '');
  if (!/^\d+$/.test(text)) return null;
  return Math.min(Math.max(1, Number(text)), Math.max(1, last));
}
