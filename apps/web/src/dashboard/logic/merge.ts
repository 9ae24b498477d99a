// One flat view of the dashboard answer. The back end answers the period's
// figures under `data` and each asked-for block under `blocks`; a block the
// role may not see is left out, so a merged field is present only when its
// block was.
import { fromFils, toFils } from '@/lib/money';
import { firstText, isObj, num, objects, text, type Obj } from './read';

export interface Debtor {
  customer_id: string;
  name: string;
  balance: number;
  overdue: number;
}

export interface LowStockItem {
  id: string;
  name: string;
  stock_qty: number;
  min_qty: number;
}

export interface RejectedInvoice {
  id: string;
  reference: string;
  reason: string;
}

export interface EInvoicingHealth {
  connected: boolean;
  /** Approved and submitted both count as accepted. */
  accepted: number;
  rejected: number;
  not_sent: number;
  last_rejected: RejectedInvoice | null;
}

export interface DashboardView {
  [field: string]: unknown;
  cash?: { total: number };
  receivables?: { total: number; overdue: number };
  /** Not due yet, 1 to 30 days late, 31 days and more. */
  aging?: { current: number; days30: number; days31_plus: number };
  top_debtors?: Debtor[];
  low_stock?: { items: LowStockItem[]; count: number };
  einvoicing?: EInvoicingHealth;
  period?: unknown;
}

function debtors(block: unknown): Debtor[] | undefined {
  const rows = objects(isObj(block) ? block.items : block);
  return rows?.map((r) => ({
    customer_id: text(r.customer_id),
    name: firstText(r.name, r.customer_name),
    balance: num(r.balance),
    overdue: num(r.overdue),
  }));
}

function lowStock(block: Obj): { items: LowStockItem[]; count: number } {
  const items = (objects(block.items) ?? []).map((r) => ({
    id: text(r.id),
    name: firstText(r.name_ar, r.name, r.product_name),
    stock_qty: num(r.stock_qty),
    min_qty: num(r.min_qty),
  }));
  return { items, count: num(block.count, items.length) };
}

function rejectedInvoice(value: unknown): RejectedInvoice | null {
  if (!isObj(value)) return null;
  return {
    id: text(value.id),
    reference: firstText(value.reference, value.invoice_reference, value.invoice_number),
    reason: firstText(value.reason, value.error, value.error_ar),
  };
}

function einvoicing(block: Obj): EInvoicingHealth {
  return {
    connected: block.connected === true,
    accepted: num(block.approved) + num(block.submitted),
    rejected: num(block.rejected),
    not_sent: num(block.not_submitted),
    last_rejected: rejectedInvoice(block.last_rejected),
  };
}

/**
 * The answer of `GET screens/dashboard` as one record: the `data` fields, the
 * figures of each block present, the other answer fields, and `period`
 * (`from` when the answer has no period). An answer without `data` or
 * `blocks` is taken as already flat.
 */
export function mergeDashboard(answer: unknown): DashboardView {
  if (!isObj(answer)) return {};
  const { data, blocks, ...rest } = answer;
  const period = answer.period ?? answer.from;
  if (!isObj(data) && !isObj(blocks)) return { ...answer, period };

  const b = isObj(blocks) ? blocks : {};
  const merged: DashboardView = { ...(isObj(data) ? data : {}) };
  if (isObj(b.cash)) merged.cash = { total: num(b.cash.total) };
  if (isObj(b.receivables)) merged.receivables = { total: num(b.receivables.total), overdue: num(b.receivables.overdue) };
  if (isObj(b.aging)) {
    const a = b.aging;
    merged.aging = {
      current: num(a.current),
      days30: num(a.days30),
      // Summed in whole fils so no float noise shows.
      days31_plus: fromFils(toFils(num(a.days60)) + toFils(num(a.days90)) + toFils(num(a.over90))),
    };
  }
  const top = debtors(b.top_debtors);
  if (top) merged.top_debtors = top;
  if (isObj(b.low_stock)) merged.low_stock = lowStock(b.low_stock);
  if (isObj(b.einvoicing)) merged.einvoicing = einvoicing(b.einvoicing);
  return { ...merged, ...rest, period };
}
