// Tax-inclusive line splits and the proportional split of returns.
import { round3, toFils, toNumber } from './round';

export interface GrossLineSplit {
  unit_price: number;
  line_total: number;
  tax_amount: number;
  gross_total: number;
  discount: number;
}

/** Splits a tax-inclusive line (gross unit, quantity, gross discount, rate) into its net figures. */
export function splitGrossLine(grossUnit: unknown, quantity: unknown, grossDiscount: unknown, rate: unknown): GrossLineSplit {
  const g = toNumber(grossUnit);
  const q = toNumber(quantity);
  const d = round3(toNumber(grossDiscount));
  const r = toNumber(rate);
  const toNet = (x: number) => (r === 0 ? round3(x) : round3((x * 100) / (100 + r)));
  const gross = round3(round3(g * q) - d);
  const net = toNet(gross);
  const netDiscount = toNet(d);
  return {
    unit_price: q > 0 ? round3((net + netDiscount) / q) : toNet(g),
    line_total: net,
    tax_amount: round3(gross - net),
    gross_total: gross,
    discount: netDiscount,
  };
}

export interface RefundSplit {
  line_total: number;
  tax_amount: number;
  gross: number;
  discount: number;
}

/**
 * The part of a sold line that a refund of `refundQuantity` takes after
 * `alreadyRefunded` came back. Each amount is the difference of two cumulative
 * shares and the last piece takes the whole remainder, so consecutive partial
 * refunds add up to the sale exactly.
 */
export function proportionalRefund(
  soldQuantity: unknown,
  soldNet: unknown,
  soldTax: unknown,
  soldDiscount: unknown,
  refundQuantity: unknown,
  alreadyRefunded: unknown,
): RefundSplit {
  const sold = round3(Math.abs(toNumber(soldQuantity)));
  if (sold <= 0) return { line_total: 0, tax_amount: 0, gross: 0, discount: 0 };
  const already = Math.min(sold, round3(Math.abs(toNumber(alreadyRefunded))));
  const upto = Math.min(sold, round3(already + Math.abs(toNumber(refundQuantity))));
  const cumulative = (amount: number, h: number) => (h >= sold ? amount : round3((amount * h) / sold));
  const piece = (amount: number) => round3(cumulative(amount, upto) - cumulative(amount, already));
  const net = toNumber(soldNet);
  const gross = piece(net + toNumber(soldTax));
  const lineTotal = piece(net);
  return { line_total: lineTotal, tax_amount: round3(gross - lineTotal), gross, discount: piece(toNumber(soldDiscount)) };
}

export interface SoldLine {
  id: string | number;
  product_id?: string | null;
  quantity: unknown;
  line_total: unknown;
  tax_amount: unknown;
  discount?: unknown;
}

export interface RefundQuantity {
  product_id?: string | null;
  quantity: unknown;
}

export interface RefundPiece extends RefundSplit {
  id: string | number;
  product_id: string;
  quantity: number;
}

export type RefundAllocation = { ok: true; value: RefundPiece[] } | { ok: false; error: 'missing_product' };

// Quantities are tracked in thousandths so that taking and leaving never drift.
const milli = (q: unknown) => toFils(Math.abs(toNumber(q)));

function compareIds(a: string | number, b: string | number): number {
  const sa = String(a);
  const sb = String(b);
  if (/^\d+$/.test(sa) && /^\d+$/.test(sb)) return Number(sa) - Number(sb);
  return sa < sb ? -1 : sa > sb ? 1 : 0;
}

function perProduct(lines: readonly RefundQuantity[]): Map<string, number> {
  const sums = new Map<string, number>();
  for (const l of lines) {
    if (!l.product_id) continue;
    sums.set(l.product_id, (sums.get(l.product_id) ?? 0) + milli(l.quantity));
  }
  return sums;
}

/**
 * Spreads requested refund quantities over the sold lines of each product (in
 * ascending id order), after skipping what earlier refunds already took.
 */
export function allocateRefund(
  sold: readonly SoldLine[],
  earlier: readonly RefundQuantity[],
  requested: readonly RefundQuantity[],
): RefundAllocation {
  if (requested.some((r) => !r.product_id)) return { ok: false, error: 'missing_product' };
  const wanted = perProduct(requested);
  const before = perProduct(earlier);
  const pieces: RefundPiece[] = [];
  for (const [productId, wantedMilli] of wanted) {
    const lines = sold.filter((l) => l.product_id === productId).sort((a, b) => compareIds(a.id, b.id));
    const soldMilli = lines.reduce((a, l) => a + milli(l.quantity), 0);
    let skip = Math.min(before.get(productId) ?? 0, soldMilli);
    let take = Math.min(wantedMilli, soldMilli - skip);
    for (const line of lines) {
      if (take <= 0) break;
      const size = milli(line.quantity);
      const skipped = Math.min(skip, size);
      skip -= skipped;
      const here = Math.min(take, size - skipped);
      if (here <= 0) continue;
      take -= here;
      const split = proportionalRefund(line.quantity, line.line_total, line.tax_amount, line.discount, here / 1000, skipped / 1000);
      pieces.push({ id: line.id, product_id: productId, quantity: here / 1000, ...split });
    }
  }
  return { ok: true, value: pieces };
}

/** A credit-note row's amount discount for a new quantity: in proportion, never above the original. */
export function creditNoteDiscount(originalDiscount: unknown, originalQuantity: unknown, quantity: unknown): number {
  const disc = toNumber(originalDiscount);
  const origQty = toNumber(originalQuantity);
  if (origQty <= 0) return round3(disc);
  return Math.min(round3((disc * toNumber(quantity)) / origQty), round3(disc));
}
