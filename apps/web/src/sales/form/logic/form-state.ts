// The state of a document form, which is also the content of its local draft:
// defaults, the due date rule, loading an existing record, and the draft's
// text on the device.
import { newLine, type EditableLine, type TaxContext } from '@/lib/money';
import type { PickerParty } from '@/lib/pickers';
import { isIsoDate } from '@/core/period-lock/period-lock';
import { addDays } from '@/lib/dates';
import { isRecord } from '@/lib/read';
import type { InvoiceLine, InvoiceRecord, PaymentType } from '@/sales/invoices/api/invoice-record';

export const DUE_CHOICES = [0, 7, 14, 30, 45, 60, 90] as const;
export type DueChoice = (typeof DUE_CHOICES)[number];
export type DueDays = DueChoice | 'custom';
export const DEFAULT_DUE_DAYS: DueChoice = 30;

export type DocFormKind = 'invoice' | 'quote';
export type InvoiceKind = 'standard' | 'debit_note';

export interface DocDiscountInput {
  type: 'percent' | 'amount';
  value: number | '';
}

export interface DocFormState {
  /** The client UUID of the record, made when the form opens and kept on every retry. */
  id: string;
  customer: PickerParty | null;
  issueDate: string;
  dueDays: DueDays;
  dueDate: string;
  paymentType: PaymentType;
  cashAccount: string | null;
  locale: 'local' | 'export';
  invoiceType: InvoiceKind;
  notes: string;
  terms: string;
  lines: EditableLine[];
  incl: boolean;
  warehouse: string | null;
  restock: boolean;
  docDisc: DocDiscountInput;
}

export function dueDateFor(issueDate: string, days: DueDays, current: string): string {
  if (days === 'custom') return current;
  return isIsoDate(issueDate) ? addDays(issueDate, days) : current;
}

export function newFormState(
  id: string,
  today: string,
  ctx: TaxContext,
  lineKey: string,
  customer: PickerParty | null = null,
): DocFormState {
  return {
    id,
    customer,
    issueDate: today,
    dueDays: DEFAULT_DUE_DAYS,
    dueDate: addDays(today, DEFAULT_DUE_DAYS),
    paymentType: 'credit',
    cashAccount: null,
    locale: 'local',
    invoiceType: 'standard',
    notes: '',
    terms: '',
    lines: [newLine(lineKey, ctx)],
    incl: false,
    warehouse: null,
    restock: true,
    docDisc: { type: 'percent', value: '' },
  };
}

/** The due choice for a customer's payment terms (30 when none): a listed choice, else a custom date. */
export function dueFromTerms(issueDate: string, terms: unknown): { dueDays: DueDays; dueDate: string } {
  const days = typeof terms === 'number' && Number.isInteger(terms) && terms >= 0 ? terms : DEFAULT_DUE_DAYS;
  const listed = (DUE_CHOICES as readonly number[]).includes(days);
  return { dueDays: listed ? (days as DueChoice) : 'custom', dueDate: isIsoDate(issueDate) ? addDays(issueDate, days) : '' };
}

/** The due choice matching a stored due date, else custom. */
export function dueFromDates(issueDate: string | null, dueDate: string | null): { dueDays: DueDays; dueDate: string } {
  if (!isIsoDate(dueDate))
    return { dueDays: DEFAULT_DUE_DAYS, dueDate: issueDate && isIsoDate(issueDate) ? addDays(issueDate, DEFAULT_DUE_DAYS) : '' };
  const match = issueDate ? DUE_CHOICES.find((d) => addDays(issueDate, d) === dueDate) : undefined;
  return { dueDays: match ?? 'custom', dueDate };
}

/** An editor row from a stored line: its fixed rate, product, discount and unit. */
export function lineFromRecord(line: InvoiceLine, key: string): EditableLine {
  const type = line.discount_type === 'amount' ? 'amount' : 'percent';
  const value = line.discount_value !== null && line.discount_value > 0 ? line.discount_value : '';
  return {
    key,
    product_id: line.product_id,
    description: line.description,
    quantity: line.quantity,
    unit_price: line.unit_price,
    price_typed: true,
    tax_rate: line.tax_rate,
    tax_auto: false,
    zero_rated: line.tax_category === 'zero_rated',
    disc_type: type,
    disc_value: value,
    unit: line.unit ?? '',
    manual: line.product_id === null,
    product_name: line.product_id ? line.description : undefined,
  };
}

export function formFromInvoice(record: InvoiceRecord, keyOf: (i: number) => string): DocFormState {
  const issueDate = record.issue_date ?? '';
  const due = dueFromDates(issueDate, record.due_date);
  const customer =
    record.customer && record.customer.id
      ? {
          id: record.customer.id,
          name: record.customer.name || (record.customer_name ?? ''),
          phone: record.customer.phone,
          tax_number: record.customer.tax_number,
        }
      : null;
  const disc = record.invoice_discount;
  return {
    id: record.id,
    customer,
    issueDate,
    dueDays: due.dueDays,
    dueDate: due.dueDate,
    paymentType: record.payment_type ?? (customer ? 'credit' : 'cash'),
    cashAccount: record.cash_account_id,
    locale: record.invoice_locale,
    invoiceType: record.type === 'debit_note' ? 'debit_note' : 'standard',
    notes: record.notes ?? '',
    terms: '',
    lines: record.lines.map((l, i) => lineFromRecord(l, keyOf(i))),
    incl: false,
    warehouse: record.warehouse_id,
    restock: true,
    docDisc: disc ? { type: disc.type === 'amount' ? 'amount' : 'percent', value: disc.value } : { type: 'percent', value: '' },
  };
}

const DRAFT_VERSION = 1;

export function draftText(state: DocFormState): string {
  return JSON.stringify({ v: DRAFT_VERSION, state });
}

/** The form state of a stored draft, or null when the text is not a draft this form can use. */
export function parseDraft(text: string | null): DocFormState | null {
  if (text === null) return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return null;
  }
  if (!isRecord(parsed) || parsed.v !== DRAFT_VERSION || !isRecord(parsed.state)) return null;
  const s = parsed.state;
  if (typeof s.id !== 'string' || s.id === '' || !Array.isArray(s.lines) || s.lines.length === 0) return null;
  if (!s.lines.every((l) => isRecord(l) && typeof l.key === 'string')) return null;
  if (typeof s.issueDate !== 'string' || !['credit', 'cash', 'bank'].includes(s.paymentType as string)) return null;
  return s as unknown as DocFormState;
}

/** The form of a stored quote. */
export function formFromQuote(answer: unknown, lines: InvoiceLine[], keyOf: (i: number) => string): DocFormState {
  const raw = isRecord(answer) ? answer : {};
  const text = (v: unknown) => (typeof v === 'string' ? v : '');
  const issueDate = text(raw.issue_date);
  const due = dueFromDates(issueDate, typeof raw.expiry_date === 'string' ? raw.expiry_date : null);
  const c = isRecord(raw.customer) ? raw.customer : null;
  const customerId = c && (typeof c.id === 'string' || typeof c.id === 'number') ? String(c.id) : null;
  const d = isRecord(raw.invoice_discount) ? raw.invoice_discount : null;
  const discValue = d && typeof d.value === 'number' && d.value > 0 ? d.value : '';
  return {
    id: text(raw.id),
    customer: customerId ? { id: customerId, name: text(c?.name) || text(c?.name_ar) } : null,
    issueDate,
    dueDays: due.dueDays,
    dueDate: due.dueDate,
    paymentType: 'credit',
    cashAccount: null,
    locale: 'local',
    invoiceType: 'standard',
    notes: text(raw.notes),
    terms: text(raw.terms_conditions),
    lines: lines.map((l, i) => lineFromRecord(l, keyOf(i))),
    incl: false,
    warehouse: null,
    restock: true,
    docDisc: { type: d?.type === 'amount' ? 'amount' : 'percent', value: discValue },
  };
}
