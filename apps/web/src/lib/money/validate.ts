// Checks run before a document is saved; each answers the first failure text, or null.
import { formatMoney } from './format';
import { anyDiscount, countedDiscount, discountFields, isRecord, lineCounts, rawLineDiscount, type LineFigures } from './lines';
import { cutNoise, fromFils, round3, toFils, toNumber } from './round';
import * as S from './strings';
import { computeTotalsFils } from './totals';
import { moneyCapProblems } from './cap';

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

type DiscountField = 'quantity' | 'unit_price' | 'discount';

/** One discount problem: of line N (at one of its fields) or of the document (n null). */
interface DiscountProblem {
  n: number | null;
  key: string;
  field: DiscountField | null;
  text: string;
}

const rowKey = (line: LineFigures, index: number) => (typeof line.key === 'string' && line.key !== '' ? line.key : String(index));

// Every discount problem in the order the checks run; rows with neither
// description nor product are skipped, N is the row's place in the editor.
function* discountProblems(lines: readonly LineFigures[], documentDiscount: unknown): Generator<DiscountProblem> {
  const rows = lines.map((line, i) => ({ line, n: i + 1, key: rowKey(line, i) })).filter((r) => lineCounts(r.line));

  for (const { line, n, key } of rows) {
    const problem = discountProblem(rawLineDiscount(line));
    if (problem) yield { n, key, field: 'discount', text: problem };
  }
  const docProblem = discountProblem(documentDiscount);
  if (docProblem) yield { n: null, key: '', field: null, text: S.DOCUMENT_DISCOUNT_PREFIX + docProblem };

  if (!anyDiscount(lines, documentDiscount)) return;
  for (const { line, n, key } of rows) {
    const quantity = toNumber(line.quantity);
    const price = toNumber(line.unit_price);
    if (!(quantity > 0)) yield { n, key, field: 'quantity', text: S.DISCOUNTED_QUANTITY };
    else if (price < 0) yield { n, key, field: 'unit_price', text: S.DISCOUNTED_PRICE };
    else {
      const own = countedDiscount(rawLineDiscount(line));
      if (own?.type === 'percent' && own.value > 100) yield { n, key, field: 'discount', text: S.LINE_PERCENT_RANGE };
      if (own?.type === 'amount') {
        const valueFils = toFils(quantity * round3(price));
        if (aboveByHalfFils(own.value, valueFils)) {
          const text = S.lineDiscountTooLarge(formatMoney(own.value), formatMoney(fromFils(valueFils)));
          yield { n, key, field: 'discount', text };
        }
      }
    }
  }

  const doc = countedDiscount(documentDiscount);
  if (doc?.type === 'percent' && doc.value > 100) yield { n: null, key: '', field: null, text: S.DOCUMENT_PERCENT_RANGE };
  if (doc?.type === 'amount') {
    // The lines after their own discounts: what the document discount is spread over.
    const base = computeTotalsFils(
      rows.map((r) => r.line),
      null,
    ).subtotal;
    if (aboveByHalfFils(doc.value, base)) {
      yield { n: null, key: '', field: null, text: S.documentDiscountTooLarge(formatMoney(doc.value), formatMoney(fromFils(base))) };
    }
  }
}

/**
 * The first discount problem of a document, or null. Rows with neither
 * description nor product are skipped; N is the row's place in the editor.
 */
export function validateDiscounts(lines: readonly LineFigures[], documentDiscount: unknown): string | null {
  for (const p of discountProblems(lines, documentDiscount)) {
    return p.n === null ? p.text : `${S.LINE_PREFIX}${p.n}: ${p.text}`;
  }
  return null;
}

export interface DiscountFieldErrors {
  /** By row key, then field: the text shown at that field (without the "البند N: " prefix). */
  lines: Record<string, Partial<Record<DiscountField, string>>>;
  /** The document discount's text, shown at its field. */
  document: string | null;
}

/** Every discount problem placed at its field; the first per field is kept. */
export function discountFieldErrors(lines: readonly LineFigures[], documentDiscount: unknown): DiscountFieldErrors {
  const out: DiscountFieldErrors = { lines: {}, document: null };
  for (const p of discountProblems(lines, documentDiscount)) {
    if (p.n === null) {
      out.document ??= p.text;
      continue;
    }
    const row = (out.lines[p.key] ??= {});
    if (p.field && row[p.field] === undefined) row[p.field] = p.text;
  }
  return out;
}

// More than three decimals (a value kept from before the entry rule, e.g. in a draft on the device).
function beyondFils(x: number): boolean {
  return round3(x) !== cutNoise(x);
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
  else if (beyondFils(quantity)) errors.quantity = S.entryDecimalsText(3);
  const price = line.unit_price;
  if (price === '' || price === null || price === undefined || toNumber(price) < 0) errors.unit_price = S.LINE_NEEDS_PRICE;
  else if (beyondFils(toNumber(price))) errors.unit_price = S.entryDecimalsText(3);
  return Object.keys(errors).length > 0 ? errors : null;
}

/** The fields of an editor row that show a text. */
export type LineField = 'product' | 'description' | 'quantity' | 'unit_price' | 'discount' | 'tax' | 'unit';

export type LineFieldErrors = Partial<Record<LineField, string>>;

/**
 * What each editor row shows at its fields before saving: the line checks,
 * then (sales documents) the discount checks where a field has none yet, then
 * a gross above the cap at the price.
 */
export function lineFieldErrors(
  lines: readonly LineFigures[],
  documentDiscount: unknown,
  mode: 'sales' | 'purchase' = 'sales',
): Record<string, LineFieldErrors> {
  const out: Record<string, LineFieldErrors> = {};
  lines.forEach((line, i) => {
    const errors = validateLine(line);
    if (errors) out[rowKey(line, i)] = { ...errors };
  });
  if (mode === 'sales') {
    for (const [key, fields] of Object.entries(discountFieldErrors(lines, documentDiscount).lines)) {
      out[key] = { ...fields, ...out[key] };
    }
  }
  for (const key of moneyCapProblems(lines, documentDiscount).lines) out[key] = { unit_price: S.MONEY_CAP_TEXT, ...out[key] };
  return out;
}
