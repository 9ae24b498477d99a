// The bodies of the invoice and quote writes, built from the form state.
import { buildLinesPayload, countedDiscount, type Discount, type LinePayload } from '@/lib/money';
import type { DocFormState } from './form-state';

export interface PayloadOptions {
  registered: boolean;
  showUnits: boolean;
  /** Several active warehouses: the warehouse is sent. */
  sendWarehouse: boolean;
  /** An existing document (edit): lines without a discount clear a stored one. */
  editing: boolean;
}

export interface InvoiceBody {
  customer_id: string | null;
  payment_type: string;
  cash_account_id?: string | null;
  invoice_locale: 'local' | 'export';
  issue_date: string;
  notes?: string | null;
  warehouse_id?: string | null;
  invoice_discount: Discount | null;
  due_date?: string | null;
  lines: LinePayload[];
}

export interface InvoiceCreateBody extends InvoiceBody {
  id: string;
  type: string;
  is_draft: boolean;
}

function linesOf(form: DocFormState, options: PayloadOptions): { lines: LinePayload[]; discount: Discount | null } {
  const discount = countedDiscount(form.docDisc);
  return {
    lines: buildLinesPayload(form.lines, discount, {
      registered: options.registered,
      exportDoc: form.locale === 'export',
      clearDiscounts: options.editing,
      showUnits: options.showUnits,
    }),
    discount,
  };
}

/** `POST invoices`: the account only for cash and bank, the due date only for credit, notes when given. */
export function invoiceCreateBody(form: DocFormState, isDraft: boolean, options: PayloadOptions): InvoiceCreateBody {
  const { lines, discount } = linesOf(form, { ...options, editing: false });
  const body: InvoiceCreateBody = {
    id: form.id,
    type: form.invoiceType,
    customer_id: form.customer?.id ?? null,
    payment_type: form.paymentType,
    invoice_locale: form.locale,
    issue_date: form.issueDate,
    invoice_discount: discount,
    lines,
    is_draft: isDraft,
  };
  if (form.paymentType !== 'credit') body.cash_account_id = form.cashAccount;
  const notes = form.notes.trim();
  if (notes !== '') body.notes = notes;
  if (options.sendWarehouse) body.warehouse_id = form.warehouse;
  if (form.paymentType === 'credit') body.due_date = form.dueDate;
  return body;
}

/** `PATCH invoices/{id}`: as the create without id, type and is_draft; the due date null unless credit. */
export function invoicePatchBody(form: DocFormState, options: PayloadOptions): InvoiceBody {
  const { lines, discount } = linesOf(form, { ...options, editing: true });
  const body: InvoiceBody = {
    customer_id: form.customer?.id ?? null,
    payment_type: form.paymentType,
    cash_account_id: form.paymentType !== 'credit' ? form.cashAccount : null,
    invoice_locale: form.locale,
    issue_date: form.issueDate,
    notes: form.notes.trim() === '' ? null : form.notes.trim(),
    invoice_discount: discount,
    due_date: form.paymentType === 'credit' ? form.dueDate : null,
    lines,
  };
  if (options.sendWarehouse) body.warehouse_id = form.warehouse;
  return body;
}

export interface QuoteBody {
  id?: string;
  customer_id: string | null;
  issue_date: string;
  expiry_date: string;
  notes: string | null;
  terms_conditions: string | null;
  invoice_discount: Discount | null;
  lines: LinePayload[];
}

export function quoteBody(form: DocFormState, options: Omit<PayloadOptions, 'sendWarehouse'>, create: boolean): QuoteBody {
  const { lines, discount } = linesOf(form, { ...options, sendWarehouse: false });
  const body: QuoteBody = {
    customer_id: form.customer?.id ?? null,
    issue_date: form.issueDate,
    expiry_date: form.dueDate,
    notes: form.notes.trim() === '' ? null : form.notes.trim(),
    terms_conditions: form.terms.trim() === '' ? null : form.terms.trim(),
    invoice_discount: discount,
    lines,
  };
  return create ? { id: form.id, ...body } : body;
}
