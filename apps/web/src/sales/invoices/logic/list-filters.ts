// The invoice list's filters as they live in the URL; unknown values are
// ignored, and the aggregates that ride with the list.
import { isIsoDate } from '@/core/period-lock/period-lock';
import type { QueryRecord } from '@/lib/api/query-string';
import { numOf, rec } from '@/lib/read';

export const INVOICE_VIEWS = ['all', 'unpaid', 'overdue', 'draft', 'paid_by_cheque'] as const;
export type InvoiceView = (typeof INVOICE_VIEWS)[number];
export const INVOICE_STATUSES = ['draft', 'issued', 'sent', 'partially_paid', 'paid', 'overdue', 'credited', 'cancelled'] as const;
export type InvoiceStatusFilter = (typeof INVOICE_STATUSES)[number];
export const INVOICE_TYPES = ['standard', 'credit_note', 'debit_note'] as const;
export type InvoiceTypeFilter = (typeof INVOICE_TYPES)[number];

export interface InvoiceFilters {
  view: InvoiceView;
  status: InvoiceStatusFilter | null;
  type: InvoiceTypeFilter | null;
  from: string | null;
  to: string | null;
}

function oneOf<T extends string>(list: readonly T[], value: string | null): T | null {
  return value !== null && (list as readonly string[]).includes(value) ? (value as T) : null;
}

export function readInvoiceFilters(params: URLSearchParams): InvoiceFilters {
  const from = params.get('from');
  const to = params.get('to');
  return {
    view: oneOf(INVOICE_VIEWS, params.get('view')) ?? 'all',
    status: oneOf(INVOICE_STATUSES, params.get('status')),
    type: oneOf(INVOICE_TYPES, params.get('type')),
    from: isIsoDate(from) ? from : null,
    to: isIsoDate(to) ? to : null,
  };
}

/** The list request's filters (the search text apart); "all" is the list without a view. */
export function invoiceListQuery(f: InvoiceFilters, q: string): QueryRecord {
  return {
    view: f.view === 'all' ? undefined : f.view,
    status: f.status ?? undefined,
    type: f.type ?? undefined,
    q,
    from: f.from ?? undefined,
    to: f.to ?? undefined,
  };
}

export function hasInvoiceFilters(f: InvoiceFilters, q: string): boolean {
  return f.status !== null || f.type !== null || f.from !== null || f.to !== null || q !== '';
}

/** The URL after one filter changed; a default or empty value leaves the URL. */
export function withFilter(params: URLSearchParams, name: keyof InvoiceFilters, value: string | null): URLSearchParams {
  const next = new URLSearchParams(params);
  if (value === null || value === '' || (name === 'view' && value === 'all')) next.delete(name);
  else next.set(name, value);
  return next;
}

export interface InvoiceSummary {
  remaining: number | null;
  overdueAmount: number | null;
  overdueCount: number | null;
  chequesPending: number | null;
  needsFix: number | null;
  /** The whole filter's figures (not the page), without drafts, rejected and cancelled documents. */
  totals: { subtotal: number | null; tax: number | null; total: number | null; paid: number | null } | null;
}

export function readInvoiceSummary(summary: unknown): InvoiceSummary {
  const s = rec(summary);
  const t = rec(s.totals);
  const subtotal = numOf(t.subtotal ?? s.subtotal);
  const tax = numOf(t.tax_amount ?? t.tax ?? s.tax_amount ?? s.tax);
  const total = numOf(t.total ?? s.total);
  const paid = numOf(t.paid_amount ?? s.paid_amount);
  return {
    remaining: numOf(s.remaining),
    overdueAmount: numOf(s.overdue_amount),
    overdueCount: numOf(s.overdue_count),
    chequesPending: numOf(s.cheques_pending_amount),
    needsFix: numOf(s.needs_fix_count),
    totals: subtotal === null && tax === null && total === null && paid === null ? null : { subtotal, tax, total, paid },
  };
}

export function readTabCounts(value: unknown): Partial<Record<string, number>> {
  const out: Partial<Record<string, number>> = {};
  for (const [k, v] of Object.entries(rec(value))) {
    const n = numOf(v);
    if (n !== null) out[k] = n;
  }
  return out;
}
