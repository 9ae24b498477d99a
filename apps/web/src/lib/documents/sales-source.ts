// The sales records the print builders take, and the readers of their printed
// fields. Each endpoint's decoder in its area builds its record on these, so
// the page, the form and the print read one decoded record and the JSON is
// read once.
import { listOf, numOf, numOr, rec, textOf, type Rec } from '@/lib/read';
import type { CustomerSource } from './parties';

export type InvoiceType = 'standard' | 'credit_note' | 'debit_note';
export type PaymentType = 'credit' | 'cash' | 'bank';

const TYPES: readonly string[] = ['standard', 'credit_note', 'debit_note'];
const PAYMENTS: readonly string[] = ['credit', 'cash', 'bank'];

export interface SalesLineSource {
  /** '' when the line has none. */
  description: string;
  description_ar: string | null;
  quantity: number;
  unit_price: number;
  tax_rate: number;
  unit: string | null;
  discount_amount: number;
  tax_amount: number | null;
}

/** What every printed sales document shares. */
interface SalesSourceBase {
  issue_date: string | null;
  subtotal: number;
  tax_amount: number;
  total: number;
  notes: string | null;
  /** The customer as printed: the record's customer, its detail and its name merged. */
  bill_to: CustomerSource | null;
  lines: readonly SalesLineSource[];
}

export interface InvoiceSource extends SalesSourceBase {
  type: InvoiceType;
  invoice_number: string | null;
  invoice_reference: string | null;
  due_date: string | null;
  payment_type: PaymentType | null;
  original_invoice_reference: string | null;
  currency: string | null;
  /** The e-invoice QR text as the back end stores it. */
  qr_text: string | null;
}

export interface QuoteSource extends SalesSourceBase {
  quote_number: string | null;
  quote_reference: string | null;
  expiry_date: string | null;
  terms_conditions: string | null;
  /** The currency symbol, else the currency. */
  currency: string | null;
}

export interface ReceiptSource {
  /** The voucher's reference, else its display reference. */
  voucher_reference: string | null;
  voucher_number: string | null;
  payment_date: string | null;
  amount: number;
  payment_method: string | null;
  reference_number: string | null;
  notes: string | null;
  bill_to: CustomerSource | null;
  related_invoice_reference: string | null;
}

export function salesLineOf(raw: Rec): SalesLineSource {
  return {
    description: textOf(raw.description) ?? textOf(raw.product_name) ?? textOf(rec(raw.product).name) ?? '',
    description_ar: textOf(raw.description_ar),
    quantity: numOr(raw.quantity),
    unit_price: numOr(raw.unit_price),
    tax_rate: numOr(raw.tax_rate),
    unit: textOf(raw.unit_display) ?? textOf(raw.unit),
    discount_amount: numOr(raw.discount_amount),
    tax_amount: numOf(raw.tax_amount),
  };
}

/** The lines of a sales record (`lines`, else `items`). */
export function salesLinesOf(record: Rec): Rec[] {
  return listOf(record.lines ?? record.items);
}

/** `customer` overlaid with the texts of `customer_detail`, named by `customer_name` when it has no name. */
export function billToOf(record: Rec): CustomerSource | null {
  const customer = rec(record.customer);
  const detail = rec(record.customer_detail);
  const merged: CustomerSource = { ...customer, ...Object.fromEntries(Object.entries(detail).filter(([, v]) => textOf(v) !== null)) };
  if (textOf(merged.name) === null && textOf(record.customer_name) !== null) merged.name = record.customer_name;
  return Object.keys(merged).length > 0 ? merged : null;
}

type LineReader<L> = (raw: Rec) => L;

function baseOf<L extends SalesLineSource>(r: Rec, line: LineReader<L>): SalesSourceBase & { lines: L[] } {
  return {
    issue_date: textOf(r.issue_date),
    subtotal: numOr(r.subtotal),
    tax_amount: numOr(r.tax_amount),
    total: numOr(r.total),
    notes: textOf(r.notes),
    bill_to: billToOf(r),
    lines: salesLinesOf(r).map(line),
  };
}

/** An invoice's printed fields; `line` reads its lines (an area's decoder reads more of each). */
export function invoiceSourceOf<L extends SalesLineSource = SalesLineSource>(
  value: unknown,
  line: LineReader<L> = salesLineOf as LineReader<L>,
): InvoiceSource & { lines: L[] } {
  const r = rec(value);
  const type = textOf(r.type);
  const payment = textOf(r.payment_type);
  return {
    ...baseOf(r, line),
    type: type !== null && TYPES.includes(type) ? (type as InvoiceType) : 'standard',
    invoice_number: textOf(r.invoice_number),
    invoice_reference: textOf(r.invoice_reference),
    due_date: textOf(r.due_date),
    payment_type: payment !== null && PAYMENTS.includes(payment) ? (payment as PaymentType) : null,
    original_invoice_reference: textOf(r.original_invoice_reference) ?? textOf(rec(r.original_invoice).invoice_reference),
    currency: textOf(r.currency),
    qr_text: textOf(r.qr_code_url) ?? textOf(r.jofotara_qr),
  };
}

export function quoteSourceOf<L extends SalesLineSource = SalesLineSource>(
  value: unknown,
  line: LineReader<L> = salesLineOf as LineReader<L>,
): QuoteSource & { lines: L[] } {
  const r = rec(value);
  return {
    ...baseOf(r, line),
    quote_number: textOf(r.quote_number),
    quote_reference: textOf(r.quote_reference),
    expiry_date: textOf(r.expiry_date),
    terms_conditions: textOf(r.terms_conditions),
    currency: textOf(r.currency_symbol) ?? textOf(r.currency),
  };
}

export function receiptSourceOf(value: unknown): ReceiptSource {
  const r = rec(value);
  const invoice = rec(r.invoice);
  return {
    voucher_reference: textOf(r.voucher_reference) ?? textOf(r.display_ref),
    voucher_number: textOf(r.voucher_number),
    payment_date: textOf(r.payment_date),
    amount: numOr(r.amount),
    payment_method: textOf(r.payment_method),
    reference_number: textOf(r.reference_number),
    notes: textOf(r.notes),
    bill_to: billToOf(r),
    related_invoice_reference: textOf(r.related_invoice_reference) ?? textOf(invoice.invoice_reference) ?? textOf(invoice.reference),
  };
}
