// The invoice as the pages, the form and the print read it (`GET invoices/{id}`
// with include=related,events,journal,company,balance, and the list rows). One
// decoder, so a renamed field is a one-line change here.
import {
  invoiceSourceOf,
  salesLineOf,
  type InvoiceSource,
  type InvoiceType,
  type PaymentType,
  type SalesLineSource,
} from '@/lib/documents/sales-source';
import { idOf, listOf, namesIn, numOf, rec, textOf, type Rec } from '@/lib/read';

export type { InvoiceType, PaymentType };
export type InvoiceStatus = 'draft' | 'issued' | 'sent' | 'partially_paid' | 'paid' | 'overdue' | 'credited' | 'cancelled';
export type EinvStatus = 'not_submitted' | 'submitted' | 'approved' | 'rejected';

export interface InvoiceLine extends SalesLineSource {
  id: string | null;
  product_id: string | null;
  tax_category: string | null;
  discount_type: string | null;
  discount_value: number | null;
  line_total: number | null;
}

/** What the back end lets this member do with the invoice now (`actions`). */
export type InvoiceAction =
  'edit' | 'issue' | 'resend_einvoice' | 'mark_sent' | 'cancel' | 'credit' | 'record_payment' | 'delete' | 'link_original';

const ACTIONS: readonly InvoiceAction[] = [
  'edit',
  'issue',
  'resend_einvoice',
  'mark_sent',
  'cancel',
  'credit',
  'record_payment',
  'delete',
  'link_original',
];

export interface InvoiceParty {
  id: string | null;
  name: string;
  phone: string | null;
  tax_number: string | null;
}

export interface EinvState {
  status: EinvStatus | null;
  error: string | null;
  /** The last attempt ended without an answer. */
  unknown: boolean;
  unknownAt: string | null;
}

/** A document related to the invoice: a receipt, a credit note, its quote… */
export interface RelatedDoc {
  id: string | null;
  kind: string | null;
  label_ar: string | null;
  reference: string | null;
  date: string | null;
  amount: number | null;
}

/** A line of the invoice's history or activity. */
export interface RecordEvent {
  kind: string | null;
  /** Its own label. */
  label: string | null;
  /** Its text, shown as the title when it has no label. */
  text: string | null;
  note: string | null;
  at: string | null;
  by: string | null;
}

export interface JournalLine {
  account_code: string | null;
  account_name: string | null;
  debit: number;
  credit: number;
}

export interface InvoiceRecord extends InvoiceSource {
  id: string;
  uuid: string | null;
  status: InvoiceStatus | string;
  is_numbered_draft: boolean;
  customer: InvoiceParty | null;
  /** The customer's id, also from a row that carries only `customer_id`. */
  customer_id: string | null;
  customer_name: string | null;
  customer_balance: number | null;
  cash_account_id: string | null;
  invoice_locale: 'local' | 'export';
  warehouse_id: string | null;
  invoice_discount: { type: string; value: number } | null;
  lines: InvoiceLine[];
  paid_amount: number | null;
  credited_amount: number | null;
  pending_cheque_amount: number | null;
  paid_by_cheque: boolean;
  jofotara: EinvState;
  can_edit: boolean;
  can_cancel: boolean;
  can_credit_note: boolean;
  original_invoice_id: string | null;
  unlinked_credit_note: boolean;
  not_posted_reason: string | null;
  qr_code_url: string | null;
  related: RelatedDoc[];
  events: RecordEvent[];
  /** The journal's lines, whether the answer gives entries with lines or the lines themselves. */
  journal: JournalLine[];
  activity: RecordEvent[];
  /** The actions the back end allows; null when it sends none (then nothing is offered). */
  actions: ReadonlySet<InvoiceAction> | null;
}

const EINV: readonly string[] = ['not_submitted', 'submitted', 'approved', 'rejected'];

function partyOf(value: unknown): InvoiceParty | null {
  const c = rec(value);
  const name = textOf(c.name) ?? textOf(c.name_ar);
  if (name === null && idOf(c.id) === null) return null;
  return { id: idOf(c.id), name: name ?? '', phone: textOf(c.phone), tax_number: textOf(c.tax_number) };
}

/** The e-invoicing state: `jofotara.status`, else `jofotara_status`. */
export function einvOf(record: Rec): EinvState {
  const j = rec(record.jofotara);
  const status = textOf(j.status) ?? textOf(record.jofotara_status);
  return {
    status: status !== null && EINV.includes(status) ? (status as EinvStatus) : null,
    error: textOf(j.error) ?? textOf(record.jofotara_error),
    unknown: j.unknown === true,
    unknownAt: textOf(j.unknown_at),
  };
}

export function lineOf(raw: Rec): InvoiceLine {
  const discount = rec(raw.discount);
  return {
    ...salesLineOf(raw),
    id: idOf(raw.id),
    product_id: idOf(raw.product_id) ?? idOf(rec(raw.product).id),
    tax_category: textOf(raw.tax_category),
    discount_type: textOf(raw.discount_type) ?? textOf(discount.type),
    discount_value: numOf(raw.discount_value) ?? numOf(discount.value),
    line_total: numOf(raw.line_total),
  };
}

/** The listed actions this UI knows; unknown names are ignored, a missing list is none. */
export function actionsOf(value: unknown): ReadonlySet<InvoiceAction> | null {
  return namesIn(value, ACTIONS);
}

function relatedOf(row: Rec): RelatedDoc {
  return {
    id: idOf(row.id),
    kind: textOf(row.kind ?? row.type ?? row.document_type),
    label_ar: textOf(row.label_ar),
    reference: textOf(row.reference ?? row.invoice_reference ?? row.voucher_reference),
    date: textOf(row.date ?? row.issue_date ?? row.payment_date),
    amount: numOf(row.amount ?? row.total),
  };
}

function eventOf(row: Rec): RecordEvent {
  return {
    kind: textOf(row.kind ?? row.type),
    label: textOf(row.label_ar ?? row.label),
    text: textOf(row.text ?? row.description),
    note: textOf(row.note ?? row.reason ?? row.text),
    at: textOf(row.at ?? row.created_at ?? row.date),
    by: textOf(row.by ?? row.user_name ?? row.actor),
  };
}

function journalOf(rows: Rec[]): JournalLine[] {
  return rows
    .flatMap((row) => (Array.isArray(row.lines) ? listOf(row.lines) : [row]))
    .map((l) => {
      const account = rec(l.account);
      return {
        account_code: textOf(l.account_code ?? account.code),
        account_name: textOf(l.account_name ?? account.name),
        debit: numOf(l.debit) ?? 0,
        credit: numOf(l.credit) ?? 0,
      };
    });
}

function discountOf(record: Rec): { type: string; value: number } | null {
  const d = rec(record.invoice_discount);
  const type = textOf(d.type) ?? textOf(record.invoice_discount_type);
  const value = numOf(d.value) ?? numOf(record.invoice_discount_value);
  return type !== null && value !== null && value > 0 ? { type, value } : null;
}

/** The reference in a write's answer: the invoice's own, or that of the `invoice` it carries. */
export function answerReference(answer: unknown): string | null {
  const a = rec(answer);
  return textOf(a.invoice_reference) ?? textOf(rec(a.invoice).invoice_reference);
}

export function readInvoice(value: unknown): InvoiceRecord {
  const r = rec(value);
  const original = rec(r.original_invoice);
  return {
    ...invoiceSourceOf(r, lineOf),
    id: idOf(r.id) ?? '',
    uuid: textOf(r.uuid),
    status: textOf(r.status) ?? 'draft',
    is_numbered_draft: r.is_numbered_draft === true,
    customer: partyOf(r.customer),
    customer_id: idOf(rec(r.customer).id ?? r.customer_id),
    customer_name: textOf(r.customer_name),
    customer_balance: numOf(r.customer_balance) ?? numOf(rec(r.balance).customer_balance),
    cash_account_id: idOf(r.cash_account_id),
    invoice_locale: r.invoice_locale === 'export' ? 'export' : 'local',
    warehouse_id: idOf(r.warehouse_id),
    invoice_discount: discountOf(r),
    paid_amount: numOf(r.paid_amount),
    credited_amount: numOf(r.credited_amount),
    pending_cheque_amount: numOf(r.pending_cheque_amount),
    paid_by_cheque: r.paid_by_cheque === true,
    jofotara: einvOf(r),
    can_edit: r.can_edit === true,
    can_cancel: r.can_cancel === true,
    can_credit_note: r.can_credit_note === true,
    original_invoice_id: idOf(r.original_invoice_id) ?? idOf(original.id),
    unlinked_credit_note: r.unlinked_credit_note === true,
    not_posted_reason: textOf(r.not_posted_reason),
    qr_code_url: textOf(r.qr_code_url),
    related: listOf(r.related).map(relatedOf),
    events: listOf(r.events).map(eventOf),
    journal: journalOf(listOf(r.journal)),
    activity: listOf(r.activity ?? r.activity_log).map(eventOf),
    actions: actionsOf(r.actions),
  };
}
