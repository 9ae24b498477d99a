// One flat view of the dashboard answer. The back end answers the period's
// figures under `data` and each asked-for block under `blocks`; a block the
// role may not see is left out, so a merged field is present only when its
// block was.
import { fromFils, toFils } from '@/lib/money';
import { firstTextOf, isRecord, listOrNone, numOr, textOr, type Rec } from '@/lib/read';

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
  const rows = listOrNone(isRecord(block) ? block.items : block);
  return rows?.map((r) => ({
    customer_id: textOr(r.customer_id),
    name: firstTextOf(r.name, r.customer_name) ?? '',
    balance: numOr(r.balance),
    overdue: numOr(r.overdue),
  }));
}

function lowStock(block: Rec): { items: LowStockItem[]; count: number } {
  const items = (listOrNone(block.items) ?? []).map((r) => ({
    id: textOr(r.id),
    name: firstTextOf(r.name_ar, r.name, r.product_name) ?? '',
    stock_qty: numOr(r.stock_qty),
    min_qty: numOr(r.min_qty),
  }));
  return { items, count: numOr(block.count, items.length) };
}

function rejectedInvoice(value: unknown): RejectedInvoice | null {
  if (!isRecord(value)) return null;
  return {
    id: textOr(value.id),
    reference: firstTextOf(value.reference, value.invoice_reference, value.invoice_number) ?? '',
    reason: firstTextOf(value.reason, value.error, value.error_ar) ?? '',
  };
}

function einvoicing(block: Rec): EInvoicingHealth {
  return {
    connected: block.connected === true,
    accepted: numOr(block.approved) + numOr(block.submitted),
    rejected: numOr(block.rejected),
    not_sent: numOr(block.not_submitted),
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
  if (!isRecord(answer)) return {};
  const { data, blocks, ...rest } = answer;
  const period = answer.period ?? answer.from;
  if (!isRecord(data) && !isRecord(blocks)) return { ...answer, period };

  const b = isRecord(blocks) ? blocks : {};
  const merged: DashboardView = { ...(isRecord(data) ? data : {}) };
  if (isRecord(b.cash)) merged.cash = { total: numOr(b.cash.total) };
  if (isRecord(b.receivables)) merged.receivables = { total: numOr(b.receivables.total), overdue: numOr(b.receivables.overdue) };
  if (isRecord(b.aging)) {
    const a = b.aging;
    merged.aging = {
      current: numOr(a.current),
      days30: numOr(a.days30),
      // Summed in whole fils so no float noise shows.
      days31_plus: fromFils(toFils(numOr(a.days60)) + toFils(numOr(a.days90)) + toFils(numOr(a.over90))),
    };
  }
  const top = debtors(b.top_debtors);
  if (top) merged.top_debtors = top;
  if (isRecord(b.low_stock)) merged.low_stock = lowStock(b.low_stock);
  if (isRecord(b.einvoicing)) merged.einvoicing = einvoicing(b.einvoicing);
  return { ...merged, ...rest, period };
}
