// The invoice as the pages read it (`GET invoices/{id}` with
// include=related,events,journal,company,balance, and the list rows). One
// reader, so a renamed field is a one-line change here.
import { idOf, listOf, numOf, rec, textOf, type Rec } from '@/sales/logic/read';

export type InvoiceType = 'standard' | 'credit_note' | 'debit_note';
export type InvoiceStatus = 'draft' | 'issued' | 'sent' | 'partially_paid' | 'paid' | 'overdue' | 'credited' | 'cancelled';
export type EinvStatus = 'not_submitted' | 'submitted' | 'approved' | 'rejected';
export type PaymentType = 'credit' | 'cash' | 'bank';

export interface InvoiceLine {
  id: string | null;
  product_id: string | null;
  description: string;
  quantity: number;
  unit_price: number;
  tax_rate: number;
  tax_category: string | null;
  unit: string | null;
  discount_type: string | null;
  discount_value: number | null;
  discount_amount: number;
  line_total: number | null;
  tax_amount: number | null;
}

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

export interface InvoiceRecord {
  id: string;
  uuid: string | null;
  type: InvoiceType;
  status: InvoiceStatus | string;
  invoice_number: string | null;
  invoice_reference: string | null;
  is_numbered_draft: boolean;
  issue_date: string | null;
  due_date: string | null;
  customer: InvoiceParty | null;
  customer_name: string | null;
  customer_balance: number | null;
  payment_type: PaymentType | null;
  cash_account_id: string | null;
  invoice_locale: 'local' | 'export';
  notes: string | null;
  warehouse_id: string | null;
  invoice_discount: { type: string; value: number } | null;
  lines: InvoiceLine[];
  subtotal: number;
  tax_amount: number;
  total: number;
  paid_amount: number | null;
  credited_amount: number | null;
  pending_cheque_amount: number | null;
  paid_by_cheque: boolean;
  jofotara: EinvState;
  can_edit: boolean;
  can_cancel: boolean;
  can_credit_note: boolean;
  original_invoice_id: string | null;
  original_invoice_reference: string | null;
  unlinked_credit_note: boolean;
  not_posted_reason: string | null;
  qr_code_url: string | null;
  related: Rec[];
  events: Rec[];
  journal: Rec[];
  activity: Rec[];
  /** The record as it came, for the print builders. */
  raw: Rec;
}

const TYPES: readonly string[] = ['standard', 'credit_note', 'debit_note'];
const EINV: readonly string[] = ['not_submitted', 'submitted', 'approved', 'rejected'];
const PAYMENTS: readonly string[] = ['credit', 'cash', 'bank'];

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

function lineOf(raw: Rec): InvoiceLine {
  const discount = rec(raw.discount);
  return {
    id: idOf(raw.id),
    product_id: idOf(raw.product_id) ?? idOf(rec(raw.product).id),
    description: textOf(raw.description) ?? textOf(raw.product_name) ?? '',
    quantity: numOf(raw.quantity) ?? 0,
    unit_price: numOf(raw.unit_price) ?? 0,
    tax_rate: numOf(raw.tax_rate) ?? 0,
    tax_category: textOf(raw.tax_category),
    unit: textOf(raw.unit_display) ?? textOf(raw.unit),
    discount_type: textOf(raw.discount_type) ?? textOf(discount.type),
    discount_value: numOf(raw.discount_value) ?? numOf(discount.value),
    discount_amount: numOf(raw.discount_amount) ?? 0,
    line_total: numOf(raw.line_total),
    tax_amount: numOf(raw.tax_amount),
  };
}

function discountOf(record: Rec): { type: string; value: number } | null {
  const d = rec(record.invoice_discount);
  const type = textOf(d.type) ?? textOf(record.invoice_discount_type);
  const value = numOf(d.value) ?? numOf(record.invoice_discount_value);
  return type !== null && value !== null && value > 0 ? { type, value } : null;
}

export function readInvoice(value: unknown): InvoiceRecord {
  const r = rec(value);
  const type = textOf(r.type);
  const payment = textOf(r.payment_type);
  const original = rec(r.original_invoice);
  return {
    id: idOf(r.id) ?? '',
    uuid: textOf(r.uuid),
    type: type !== null && TYPES.includes(type) ? (type as InvoiceType) : 'standard',
    status: textOf(r.status) ?? 'draft',
    invoice_number: textOf(r.invoice_number),
    invoice_reference: textOf(r.invoice_reference),
    is_numbered_draft: r.is_numbered_draft === true,
    issue_date: textOf(r.issue_date),
    due_date: textOf(r.due_date),
    customer: partyOf(r.customer),
    customer_name: textOf(r.customer_name),
    customer_balance: numOf(r.customer_balance) ?? numOf(rec(r.balance).customer_balance),
    payment_type: payment !== null && PAYMENTS.includes(payment) ? (payment as PaymentType) : null,
    cash_account_id: idOf(r.cash_account_id),
    invoice_locale: r.invoice_locale === 'export' ? 'export' : 'local',
    notes: textOf(r.notes),
    warehouse_id: idOf(r.warehouse_id),
    invoice_discount: discountOf(r),
    lines: listOf(r.lines ?? r.items).map(lineOf),
    subtotal: numOf(r.subtotal) ?? 0,
    tax_amount: numOf(r.tax_amount) ?? 0,
    total: numOf(r.total) ?? 0,
    paid_amount: numOf(r.paid_amount),
    credited_amount: numOf(r.credited_amount),
    pending_cheque_amount: numOf(r.pending_cheque_amount),
    paid_by_cheque: r.paid_by_cheque === true,
    jofotara: einvOf(r),
    can_edit: r.can_edit === true,
    can_cancel: r.can_cancel === true,
    can_credit_note: r.can_credit_note === true,
    original_invoice_id: idOf(r.original_invoice_id) ?? idOf(original.id),
    original_invoice_reference: textOf(r.original_invoice_reference) ?? textOf(original.invoice_reference),
    unlinked_credit_note: r.unlinked_credit_note === true,
    not_posted_reason: textOf(r.not_posted_reason),
    qr_code_url: textOf(r.qr_code_url),
    related: listOf(r.related),
    events: listOf(r.events),
    journal: listOf(r.journal),
    activity: listOf(r.activity ?? r.activity_log),
    raw: r,
  };
}
