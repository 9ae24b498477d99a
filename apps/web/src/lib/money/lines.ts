// The document line as the money rules read it, and how its discount is spelt.
import { toNumber } from './round';

export type DiscountType = 'percent' | 'amount';

/** A discount that counts: a known type and a value above 0. */
export interface Discount {
  type: DiscountType;
  value: number;
}

/** One row of the lines editor; fields not listed are carried through untouched. */
export interface EditableLine {
  key: string;
  product_id: string | null;
  description: string;
  quantity: number | null;
  unit_price: number | '';
  gross_unit?: number | '';
  price_typed: boolean;
  tax_rate: number;
  tax_auto: boolean;
  zero_rated: boolean;
  disc_type: DiscountType;
  disc_value: number | '';
  unit: string;
  manual: boolean;
  product_name?: string;
  code?: string;
  product_tax?: number | null;
  product_zero?: boolean;
  track?: boolean;
  stock?: number | null;
  selected_period?: string | null;
  selected_options?: Record<string, string>;
  orig_id?: string | null;
  cn_orig_qty?: number | null;
  cn_orig_disc?: number | null;
  discount_pct?: number | '';
  [field: string]: unknown;
}

/**
 * What the arithmetic reads from a line. Editor rows, stored lines and sent
 * lines all fit: the discount may be `disc_type`/`disc_value`, a `discount`
 * record, or `discount_type`/`discount_value` on the line.
 */
export interface LineFigures {
  key?: unknown;
  product_id?: unknown;
  description?: unknown;
  quantity?: unknown;
  unit_price?: unknown;
  tax_rate?: unknown;
  zero_rated?: unknown;
  disc_type?: unknown;
  disc_value?: unknown;
  discount?: unknown;
  discount_type?: unknown;
  discount_value?: unknown;
  discount_pct?: unknown;
}

/** The line's discount as written, before any check: a record, something else, or nothing. */
export function rawLineDiscount(line: LineFigures): unknown {
  if (line.disc_type !== undefined || line.disc_value !== undefined) {
    return { type: line.disc_type, value: line.disc_value };
  }
  if (line.discount !== undefined && line.discount !== null) return line.discount;
  if (line.discount_type !== undefined || line.discount_value !== undefined) {
    return { type: line.discount_type, value: line.discount_value };
  }
  return null;
}

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** Type and value of a discount record, whichever spelling it uses. */
export function discountFields(record: Record<string, unknown>): { type: unknown; value: unknown } {
  return {
    type: record.type !== undefined ? record.type : record.discount_type,
    value: record.value !== undefined ? record.value : record.discount_value,
  };
}

/** The discount when it counts (percent or amount, value above 0), else null. */
export function countedDiscount(raw: unknown): Discount | null {
  if (!isRecord(raw)) return null;
  const { type, value } = discountFields(raw);
  if (type !== 'percent' && type !== 'amount') return null;
  const v = toNumber(value);
  return v > 0 ? { type, value: v } : null;
}

export function lineDiscount(line: LineFigures): Discount | null {
  return countedDiscount(rawLineDiscount(line));
}

/** A line counts (is totalled and sent) when it has a description or a product. */
export function lineCounts(line: LineFigures): boolean {
  const text = typeof line.description === 'string' ? line.description.trim() : '';
  return text !== '' || (typeof line.product_id === 'string' ? line.product_id !== '' : line.product_id != null);
}

/** Whether any counting line or the document carries a discount that counts. */
export function anyDiscount(lines: readonly LineFigures[], documentDiscount: unknown): boolean {
  return countedDiscount(documentDiscount) !== null || lines.some((l) => lineCounts(l) && lineDiscount(l) !== null);
}
