// Checks run before a document is saved; each answers the first failure text, or null.
import { formatMoney } from './format';
import { anyDiscount, countedDiscount, discountFields, isRecord, lineCounts, rawLineDiscount, type LineFigures } from './lines';
import { cutNoise, fromFils, round3, toFils, toNumber } from './round';
import * as S from './strings';
import { computeTotalsFils } from './totals';

// The text for a discount that cannot be read, else null (an empty value is no discount).
function discountProblem(raw: unknown): string | null {
  if (raw === null || raw === undefined) return null;
  if (!isRecord(raw)) return S.DISCOUNT_UNREADABLE;
  const { type, value } = discountFields(raw);
  if (value === null || value === undefined || value === '') return null;
  if (typeof value !== 'number' || !Number.isFinite(value)) return S.DISCOUNT_NOT_NUMBER;
  if (value < 0) return S.DISCOUNT_NEGATIVE;
  if (type !== 'percent' && type !== 'amount') return S.DISCOUNT_BAD_TYPE;
  return null;
}

// value > limit + 0.0005, compared in millionths of a dinar so noise cannot tip it.
function aboveByHalfFils(value: number, limitFils: number): boolean {
  return Math.round(cutNoise(value * 1_000_000)) > limitFils * 1000 + 500;
}

/**
 * The first discount problem of a document, or null. Rows with neither
 * description nor product are skipped; N is the row's place in the editor.
 */
export function validateDiscounts(lines: readonly LineFigures[], documentDiscount: unknown): string | null {
  const rows = lines.map((line, i) => ({ line, n: i + 1 })).filter((r) => lineCounts(r.line));
  const prefix = (n: number, text: string) => `${S.LINE_PREFIX}${n}: ${text}`;

  for (const { line, n } of rows) {
    const problem = discountProblem(rawLineDiscount(line));
    if (problem) return prefix(n, problem);
  }
  const docProblem = discountProblem(documentDiscount);
  if (docProblem) return S.DOCUMENT_DISCOUNT_PREFIX + docProblem;

  if (!anyDiscount(lines, documentDiscount)) return null;
  for (const { line, n } of rows) {
    const quantity = toNumber(line.quantity);
    const price = toNumber(line.unit_price);
    if (!(quantity > 0)) return prefix(n, S.DISCOUNTED_QUANTITY);
    if (price < 0) return prefix(n, S.DISCOUNTED_PRICE);
    const own = countedDiscount(rawLineDiscount(line));
    if (own?.type === 'percent' && own.value > 100) return prefix(n, S.LINE_PERCENT_RANGE);
    if (own?.type === 'amount') {
      const valueFils = toFils(quantity * round3(price));
      if (aboveByHalfFils(own.value, valueFils)) {
        return prefix(n, S.lineDiscountTooLarge(formatMoney(own.value), formatMoney(fromFils(valueFils))));
      }
    }
  }

  const doc = countedDiscount(documentDiscount);
  if (doc?.type === 'percent' && doc.value > 100) return S.DOCUMENT_PERCENT_RANGE;
  if (doc?.type === 'amount') {
    // The lines after their own discounts: what the document discount is spread over.
    const base = computeTotalsFils(rows.map((r) => r.line), null).subtotal;
    if (aboveByHalfFils(doc.value, base)) {
      return S.documentDiscountTooLarge(formatMoney(doc.value), formatMoney(fromFils(base)));
    }
  }
  return null;
}

export type LineErrors = Partial<Record<'description' | 'quantity' | 'unit_price', string>>;

/** The problems of one editor row by field, or null; a row with neither description nor product is ignored. */
export function validateLine(line: LineFigures): LineErrors | null {
  if (!lineCounts(line)) return null;
  const errors: LineErrors = {};
  const hasProduct = typeof line.product_id === 'string' && line.product_id !== '';
  const description = typeof line.description === 'string' ? line.description.trim() : '';
  if (hasProduct && description === '') errors.description = S.LINE_NEEDS_DESCRIPTION;
  const quantity = line.quantity;
  if (typeof quantity !== 'number' || !Number.isFinite(quantity) || quantity <= 0) errors.quantity = S.LINE_NEEDS_QUANTITY;
  const price = line.unit_price;
  if (price === '' || price === null || price === undefined || toNumber(price) < 0) errors.unit_price = S.LINE_NEEDS_PRICE;
  return Object.keys(errors).length > 0 ? errors : null;
}
