// A credit note against an invoice: what may still be credited, the lines
// copied from the invoice with their caps, each line's discount as the
// cumulative share up to this note minus what earlier notes took (so notes of
// a third each credit a discounted line exactly), and the quantity checks.
import { formatQuantity, proportionalRefund, round3, toFils, type EditableLine } from '@/lib/money';
import { idOf, listOf, numOf, rec, textOf } from '@/lib/read';
import type { InvoiceLine } from '@/sales/invoices/api/invoice-record';
import * as S from '../strings';

export interface LineCredited {
  quantity: number;
  discount: number;
}

export interface CreditRoom {
  remaining: number;
  /** Per product: the quantity that may still be returned; null when the answer gives none. */
  returnable: Map<string, number> | null;
  originalStockApplies: boolean;
  originalWarehouseId: string | null;
  /** Per original line id: what earlier credit notes took. */
  credited: Map<string, LineCredited>;
}

function returnableOf(value: unknown): Map<string, number> | null {
  if (Array.isArray(value)) {
    const out = new Map<string, number>();
    for (const row of listOf(value)) {
      const id = idOf(row.product_id);
      const qty = numOf(row.quantity ?? row.returnable ?? row.remaining);
      if (id !== null && qty !== null) out.set(id, (out.get(id) ?? 0) + qty);
    }
    return out;
  }
  if (typeof value === 'object' && value !== null) {
    const out = new Map<string, number>();
    for (const [id, qty] of Object.entries(value)) {
      const n = numOf(qty);
      if (n !== null) out.set(id, n);
    }
    return out;
  }
  return null;
}

/** `GET invoices/{id}/credit-note-room`. */
export function readCreditRoom(answer: unknown): CreditRoom {
  const a = rec(answer);
  const credited = new Map<string, LineCredited>();
  for (const row of listOf(a.lines)) {
    const id = idOf(row.original_item_id ?? row.id ?? row.line_id);
    if (id === null) continue;
    credited.set(id, {
      quantity: numOf(row.credited_quantity) ?? 0,
      discount: numOf(row.credited_discount) ?? 0,
    });
  }
  return {
    remaining: numOf(a.remaining) ?? 0,
    returnable: returnableOf(a.returnable),
    originalStockApplies: a.original_stock_applies === true,
    originalWarehouseId: idOf(a.original_warehouse_id),
    credited,
  };
}

/** Why no credit note can be written on this invoice, or null. */
export function creditRefusal(invoice: { type: string }, posted: boolean, room: CreditRoom | null): string | null {
  if (invoice.type === 'credit_note') return S.ON_CREDIT_NOTE;
  if (!posted) return S.NOT_POSTED;
  if (room && round3(room.remaining) <= 0.0005) return S.NOTHING_LEFT;
  return null;
}

/**
 * This note's discount on a line of `soldQuantity` with the stored discount
 * `soldDiscount`, after `creditedQuantity` went back on earlier notes.
 */
export function creditLineDiscount(soldQuantity: number, soldDiscount: number, creditedQuantity: number, quantity: number): number {
  return proportionalRefund(soldQuantity, 0, 0, soldDiscount, quantity, creditedQuantity).discount;
}

/** A credit-note row of the form: an editor line with its original's figures. */
export interface CreditRow extends EditableLine {
  orig_id: string;
  cn_orig_qty: number;
  cn_orig_disc: number;
  cn_credited_qty: number;
  /** The largest quantity this row may take. */
  cn_cap: number;
}

/** The row with a new quantity (within its cap) and its discount worked out again. */
export function setCreditQuantity(row: CreditRow, quantity: number | ''): CreditRow {
  const q = quantity === '' ? 0 : Math.min(Math.max(0, quantity), row.cn_cap);
  const discount = row.cn_orig_disc > 0 ? creditLineDiscount(row.cn_orig_qty, row.cn_orig_disc, row.cn_credited_qty, q) : 0;
  return { ...row, quantity: quantity === '' ? null : q, disc_type: 'amount', disc_value: discount > 0 ? discount : '' };
}

export interface CopiedLines {
  rows: CreditRow[];
  /** Names of lines left out: nothing of their product is left to return. */
  dropped: string[];
}

/** The invoice's lines as credit-note rows: fixed rate, product, unit, the quantity left as cap. */
export function copyCreditLines(
  lines: readonly InvoiceLine[],
  room: CreditRoom,
  restock: boolean,
  keyOf: (i: number) => string,
): CopiedLines {
  const rows: CreditRow[] = [];
  const dropped: string[] = [];
  lines.forEach((line, i) => {
    if (line.id === null) return;
    const before = room.credited.get(line.id) ?? { quantity: 0, discount: 0 };
    let cap = round3(line.quantity - before.quantity);
    if (cap <= 0) return;
    if (restock && line.product_id && room.returnable) {
      const left = room.returnable.get(line.product_id) ?? 0;
      if (left <= 0) {
        dropped.push(line.description);
        return;
      }
      cap = Math.min(cap, round3(left));
    }
    const row: CreditRow = {
      key: keyOf(i),
      product_id: line.product_id,
      description: line.description,
      quantity: cap,
      unit_price: line.unit_price,
      price_typed: true,
      tax_rate: line.tax_rate,
      tax_auto: false,
      zero_rated: line.tax_category === 'zero_rated',
      disc_type: 'amount',
      disc_value: '',
      unit: line.unit ?? '',
      manual: line.product_id === null,
      orig_id: line.id,
      cn_orig_qty: line.quantity,
      cn_orig_disc: round3(line.discount_amount),
      cn_credited_qty: before.quantity,
      cn_cap: cap,
    };
    rows.push(setCreditQuantity(row, cap));
  });
  return { rows, dropped };
}

/** The rows the note carries: a quantity above zero. */
export function creditingRows(rows: readonly CreditRow[]): CreditRow[] {
  return rows.filter((r) => typeof r.quantity === 'number' && r.quantity > 0);
}

/** The first quantity problem of the rows, or null. */
export function creditQuantityProblem(
  rows: readonly CreditRow[],
  room: CreditRoom,
  restock: boolean,
  originalProducts: ReadonlySet<string>,
): string | null {
  for (let i = 0; i < rows.length; i++) {
    const row = rows[i]!;
    const q = typeof row.quantity === 'number' ? row.quantity : 0;
    if (toFils(q) > toFils(row.cn_cap)) return S.aboveLineCap(i + 1, formatQuantity(row.cn_cap));
  }
  if (!restock || !room.returnable) return null;
  const byProduct = new Map<string, { name: string; q: number }>();
  for (const row of creditingRows(rows)) {
    if (!row.product_id) continue;
    const entry = byProduct.get(row.product_id) ?? { name: textOf(row.description) ?? row.product_id, q: 0 };
    entry.q = round3(entry.q + (row.quantity ?? 0));
    byProduct.set(row.product_id, entry);
  }
  for (const [id, { name, q }] of byProduct) {
    if (!originalProducts.has(id) || !room.returnable.has(id)) return S.notInOriginal(name);
    const r = room.returnable.get(id) ?? 0;
    if (toFils(q) > toFils(r)) return S.aboveReturnable(name, formatQuantity(q), formatQuantity(r));
  }
  return null;
}
