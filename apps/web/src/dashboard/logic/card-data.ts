// What each card reads from the merged view. A reader answers undefined when
// the figures of its card are absent, so the card is left out.
import { fromFils, roundHalfUp, toFils } from '@/lib/money';
import { APPOINTMENT_STATUS_AR, DOC_CHIPS_AR } from '../strings';
import type { DashboardView } from './merge';
import { firstTextOf, isRecord, listOrNone, numOf, numOr, textOr, type Rec } from '@/lib/read';

export type CardTone = 'danger' | 'warning' | 'neutral' | 'success';

/** Only this app's own paths become links: a path from the answer never leaves the app. */
export function inAppPath(value: unknown): string | undefined {
  const path = textOr(value);
  return path.startsWith('/') && !path.startsWith('//') && !path.includes('\\') ? path : undefined;
}

export interface Link {
  label: string;
  href: string;
}

function linkOf(value: unknown, fallbackLabel: string): Link | undefined {
  if (isRecord(value)) {
    const href = inAppPath(value.href ?? value.path ?? value.url);
    return href ? { label: firstTextOf(value.label, value.title) ?? fallbackLabel, href } : undefined;
  }
  const href = inAppPath(value);
  return href ? { label: fallbackLabel, href } : undefined;
}

export interface SetupProgress {
  done: number;
  total: number;
  /** The next step, with its page when the answer names one. */
  next: { label: string; href?: string } | undefined;
}

/** The checklist while steps remain. */
export function setupProgress(view: DashboardView): SetupProgress | undefined {
  const setup = view.setup;
  if (!isRecord(setup)) return undefined;
  const done = numOr(setup.done);
  const total = numOr(setup.total);
  if (!(total > 0) || done >= total) return undefined;
  const step = setup.next ?? listOrNone(setup.steps)?.find((s) => s.done !== true);
  let next: SetupProgress['next'];
  if (isRecord(step)) {
    const label = firstTextOf(step.title, step.label) ?? '';
    const href = inAppPath(step.href ?? step.path ?? step.url);
    next = label === '' ? undefined : href ? { label, href } : { label };
  } else if (textOr(step) !== '') {
    next = { label: textOr(step) };
  }
  return { done, total, next };
}

export interface AttentionItem {
  /** einv_rejected, cheque_in_due, cheque_out_due, or a kind this screen does not know yet. */
  kind: string;
  title: string;
  detail: string;
  tone: 'danger' | 'warning' | 'neutral';
  action?: Link;
}

export const ATTENTION_MAX = 3;

export function attentionItems(view: DashboardView, openLabel: string): AttentionItem[] | undefined {
  const rows = listOrNone(view.attention);
  if (!rows) return undefined;
  const items = rows
    .map((r): AttentionItem => ({
      kind: textOr(r.kind),
      title: textOr(r.title),
      detail: textOr(r.detail),
      tone: r.tone === 'danger' || r.tone === 'warning' ? r.tone : 'neutral',
      action: linkOf(r.action ?? r.href ?? r.action_url, firstTextOf(r.action_label) ?? openLabel),
    }))
    .filter((i) => i.title !== '')
    .slice(0, ATTENTION_MAX);
  return items.length > 0 ? items : undefined;
}

/** A `{total, …}` figure of the data, when present; one without a total is absent, never a zero. */
export function figure(view: DashboardView, name: string): { total: number; count?: number; overdue?: number } | undefined {
  const f = view[name];
  if (!isRecord(f)) return undefined;
  const total = numOf(f.total) ?? undefined;
  return total === undefined ? undefined : { total, count: numOf(f.count) ?? undefined, overdue: numOf(f.overdue) ?? undefined };
}

export interface SeriesPoint {
  date: string;
  /** What the bar is called: dd/mm for a day, mm/yyyy for a month. */
  label: string;
  sales: number;
  collections: number;
}

/** More days than this are drawn a bar per month: a year of daily bars does not fit a card. */
export const MAX_DAILY_BARS = 31;

/** Days summed into their months (in whole fils), in order. */
export function byMonth(days: readonly SeriesPoint[]): SeriesPoint[] {
  const months = new Map<string, { sales: number; collections: number }>();
  for (const d of days) {
    const key = d.date.slice(0, 7);
    const m = months.get(key) ?? { sales: 0, collections: 0 };
    m.sales += toFils(d.sales);
    m.collections += toFils(d.collections);
    months.set(key, m);
  }
  return [...months].map(([key, m]) => ({
    date: `${key}-01`,
    label: `${key.slice(5, 7)}/${key.slice(0, 4)}`,
    sales: fromFils(m.sales),
    collections: fromFils(m.collections),
  }));
}

export interface SalesAgainstCollections {
  /** Each total only when the answer has it: a missing figure is not shown as zero. */
  sales: number | undefined;
  collections: number | undefined;
  /** Collections over sales, in percent; undefined without both or without sales. */
  ratio: number | undefined;
  series: SeriesPoint[];
}

export function salesAgainstCollections(view: DashboardView): SalesAgainstCollections | undefined {
  const s = figure(view, 'sales')?.total;
  const c = figure(view, 'collections')?.total;
  if (s === undefined && c === undefined) return undefined;
  const days = (listOrNone(view.sales_series) ?? []).map((p) => {
    const date = firstTextOf(p.date, p.day) ?? '';
    return { date, label: dayMonth(date), sales: numOr(p.sales ?? p.total), collections: numOr(p.collections) };
  });
  const series = days.length > MAX_DAILY_BARS ? byMonth(days) : days;
  const ratio = s !== undefined && c !== undefined && s > 0 ? roundHalfUp((c / s) * 100, 1) : undefined;
  return { sales: s, collections: c, ratio, series };
}

/** Average days to collect against the payment terms, when the answer gives them. */
export function collectionDays(view: DashboardView): { average: number; terms: number | undefined } | undefined {
  const average = numOf(view.avg_collection_days) ?? undefined;
  return average === undefined ? undefined : { average, terms: numOf(view.terms_days) ?? undefined };
}

export interface BestSeller {
  id: string;
  name: string;
  qty: number;
  total: number;
}

export function bestSellers(view: DashboardView): BestSeller[] | undefined {
  return listOrNone(view.best_sellers)?.map((r) => ({
    id: firstTextOf(r.product_id, r.id) ?? '',
    name: firstTextOf(r.name_ar, r.name, r.product_name) ?? '',
    qty: numOr(r.qty ?? r.quantity),
    total: numOr(r.total ?? r.revenue),
  }));
}

export interface WeekAppointment {
  id: string;
  date: string;
  time: string;
  customer: string;
  service: string;
  status: string;
  statusLabel: string;
  tone: CardTone;
}

const APPOINTMENT_TONES: Readonly<Record<string, CardTone>> = {
  pending: 'warning',
  confirmed: 'success',
  completed: 'neutral',
  cancelled: 'neutral',
};

const ISO_DAY = /^(\d{4})-(\d{2})-(\d{2})/;

/** "dd/mm" of a yyyy-mm-dd text; the text itself otherwise. */
export function dayMonth(iso: string): string {
  const m = ISO_DAY.exec(iso);
  return m ? `${m[3]}/${m[2]}` : iso;
}

/** "dd/mm/yyyy" of a yyyy-mm-dd text; the text itself otherwise. */
export function shortDate(iso: string): string {
  const m = ISO_DAY.exec(iso);
  return m ? `${m[3]}/${m[2]}/${m[1]}` : iso;
}

export function weekAppointments(view: DashboardView): WeekAppointment[] | undefined {
  const rows = listOrNone(view.appointments);
  if (!rows || rows.length === 0) return undefined;
  return rows.map((r, i) => {
    const status = textOr(r.status);
    return {
      id: firstTextOf(r.id) ?? String(i),
      date: dayMonth(textOr(r.appointment_date)),
      time: textOr(r.appointment_time).slice(0, 5),
      customer: textOr(r.customer_name),
      service: textOr(r.service),
      status,
      statusLabel: APPOINTMENT_STATUS_AR[status] ?? status,
      tone: APPOINTMENT_TONES[status] ?? 'neutral',
    };
  });
}

export interface DocChip {
  label: string;
  tone: CardTone;
}

export interface RecentDocument {
  id: string;
  reference: string;
  party: string;
  date: string;
  total: number;
  href?: string;
  chips: DocChip[];
}

const DOC_PATHS: Readonly<Record<string, string>> = {
  invoice: '/invoices/',
  standard: '/invoices/',
  credit_note: '/invoices/',
  debit_note: '/invoices/',
  receipt: '/receipts/',
  quote: '/quotes/',
};

function stateChip(status: string): DocChip {
  switch (status) {
    case 'draft':
      return { label: DOC_CHIPS_AR.draft, tone: 'neutral' };
    case 'cancelled':
      return { label: DOC_CHIPS_AR.cancelled, tone: 'neutral' };
    case 'credited':
      return { label: DOC_CHIPS_AR.credited, tone: 'neutral' };
    case 'paid':
      return { label: DOC_CHIPS_AR.paid, tone: 'success' };
    case 'partially_paid':
      return { label: DOC_CHIPS_AR.partial, tone: 'warning' };
    case 'overdue':
      return { label: DOC_CHIPS_AR.overdue, tone: 'danger' };
    default:
      return { label: DOC_CHIPS_AR.issued, tone: 'neutral' };
  }
}

/** Approved and submitted count as accepted; drafts that were never rejected have no e-invoicing chip. */
function einvChip(status: string, einv: string): DocChip | undefined {
  if (einv === 'approved' || einv === 'submitted') return { label: DOC_CHIPS_AR.einvAccepted, tone: 'success' };
  if (einv === 'rejected') return { label: DOC_CHIPS_AR.einvRejected, tone: 'danger' };
  if (status === 'draft') return undefined;
  return { label: DOC_CHIPS_AR.einvNotSent, tone: 'neutral' };
}

function documentRow(r: Rec): RecentDocument {
  const id = textOr(r.id);
  const kind = firstTextOf(r.kind, r.type) ?? 'invoice';
  const status = textOr(r.status);
  const einv = firstTextOf(r.jofotara_status, isRecord(r.jofotara) ? r.jofotara.status : undefined) ?? '';
  const base = DOC_PATHS[kind];
  // Receipts and quotes carry neither an invoice state nor an e-invoice.
  const chips: DocChip[] = [];
  if (kind !== 'receipt' && kind !== 'quote') {
    chips.push(stateChip(status));
    const e = einvChip(status, einv);
    if (e) chips.push(e);
  }
  return {
    id,
    reference: firstTextOf(r.reference, r.invoice_reference, r.number) ?? '—',
    party: firstTextOf(r.customer_name, r.party, isRecord(r.customer) ? r.customer.name : undefined) ?? '',
    date: shortDate(firstTextOf(r.issue_date, r.date) ?? ''),
    total: numOr(r.total),
    href: base && id !== '' ? `${base}${encodeURIComponent(id)}` : undefined,
    chips,
  };
}

export function recentDocuments(view: DashboardView): RecentDocument[] | undefined {
  return listOrNone(view.recent_documents)?.map(documentRow);
}

export const INVOICE_COUNT_KEYS = ['draft', 'issued', 'paid', 'overdue'] as const;

/** The counts the answer gives; a state it leaves out is not shown. */
export type InvoiceCounts = Partial<Record<(typeof INVOICE_COUNT_KEYS)[number], number>>;

export function invoiceCounts(view: DashboardView): InvoiceCounts | undefined {
  const counts = view.invoice_counts;
  if (!isRecord(counts)) return undefined;
  const out: InvoiceCounts = {};
  for (const key of INVOICE_COUNT_KEYS) {
    const n = numOf(counts[key]) ?? undefined;
    if (n !== undefined) out[key] = n;
  }
  return Object.keys(out).length > 0 ? out : undefined;
}
