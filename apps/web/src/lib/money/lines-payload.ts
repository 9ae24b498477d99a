// The lines of a sales document as sent to the back end.
import { anyDiscount, lineCounts, lineDiscount, type Discount, type LineFigures } from './lines';
import { round3, toNumber } from './round';

export const UNIT_MAX_LENGTH = 30;

export interface PayloadSource extends LineFigures {
  unit?: unknown;
  orig_id?: unknown;
}

export interface LinePayload {
  product_id?: string;
  description: string;
  quantity: number;
  unit_price: number;
  tax_rate: number;
  tax_category?: 'zero_rated' | 'exempt';
  discount?: Discount | null;
  unit?: string | null;
  original_item_id?: string;
}

export interface LinesPayloadOptions {
  /** Registered for sales tax: 0 % lines then say whether they are zero-rated or exempt. */
  registered: boolean;
  exportDoc?: boolean;
  /** Editing a saved document or writing a credit note: lines without a discount send null to clear a stored one. */
  clearDiscounts?: boolean;
  /** This document kind shows units: lines without one send null. */
  showUnits?: boolean;
}

/** Only lines with a description or a product are sent; prices are rounded to the fils when any discount applies. */
export function buildLinesPayload(lines: readonly PayloadSource[], documentDiscount: unknown, options: LinesPayloadOptions): LinePayload[] {
  const discounted = anyDiscount(lines, documentDiscount);
  return lines.filter(lineCounts).map((line) => {
    const rate = toNumber(line.tax_rate);
    const price = toNumber(line.unit_price);
    const out: LinePayload = {
      description: typeof line.description === 'string' ? line.description.trim() : '',
      quantity: toNumber(line.quantity),
      unit_price: discounted ? round3(price) : price,
      tax_rate: rate,
    };
    if (typeof line.product_id === 'string' && line.product_id !== '') out.product_id = line.product_id;
    if (options.registered && rate === 0) {
      out.tax_category = options.exportDoc || line.zero_rated === true ? 'zero_rated' : 'exempt';
    }
    const discount = lineDiscount(line);
    if (discount) out.discount = discount;
    else if (options.clearDiscounts) out.discount = null;
    const unit = typeof line.unit === 'string' ? line.unit.trim() : '';
    // Cut by characters, not UTF-16 units, so a unit never ends in half a letter.
    if (unit !== '') out.unit = Array.from(unit).slice(0, UNIT_MAX_LENGTH).join('');
    else if (options.showUnits) out.unit = null;
    if (typeof line.orig_id === 'string' && line.orig_id !== '') out.original_item_id = line.orig_id;
    return out;
  });
}
