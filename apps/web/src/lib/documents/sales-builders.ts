// Builders of the sales documents: an API record and the print context to a
// built document, with the logo and the e-invoice QR code inlined.
import { round3 } from '@/lib/money/round';
import { logoToDataUrl, type LogoOptions } from '@/lib/images/logo';
import { qrBase64 } from '@/lib/images/qr';
import type { BuiltDoc } from './built-doc';
import { companyParty, customerParty, type CustomerSource, type Party } from './parties';
import { textOf, type PrintContext } from './print-context';
import type { InvoiceDocData, QuoteDocData, ReceiptDocData, SalesDocLine } from './sales-data';
import { templateConfig, type TemplateConfig } from './template-config';

export interface BuildOptions {
  /** For tests and the read-only view: how the logo is fetched. */
  logo?: LogoOptions;
}

type Rec = Record<string, unknown>;

function rec(value: unknown): Rec {
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Rec) : {};
}

function amount(value: unknown): number {
  if (typeof value === 'number') return Number.isFinite(value) ? value : 0;
  if (typeof value === 'string' && value.trim() !== '') {
    const n = Number(value);
    return Number.isFinite(n) ? n : 0;
  }
  return 0;
}

function amountOrNull(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value === 'string' && value.trim() !== '') {
    const n = Number(value);
    return Number.isFinite(n) ? n : null;
  }
  return null;
}

async function companyOf(ctx: PrintContext, config: TemplateConfig, options: BuildOptions): Promise<Party> {
  const logo = config.show_logo === false ? null : await logoToDataUrl(ctx.company.logo_url, options.logo);
  return companyParty(ctx.company, logo);
}

/** The paper a sales builder prints on: the flag decides; without it, the template (or A4). */
function withPaper(config: TemplateConfig, thermal: boolean | undefined, templateDecides: boolean): TemplateConfig {
  if (thermal === true) return { ...config, paper_size: 'thermal80' };
  if (thermal === false || !templateDecides) return { ...config, paper_size: 'a4' };
  return { ...config, paper_size: config.paper_size === 'thermal80' ? 'thermal80' : 'a4' };
}

interface LinesAndDiscount {
  items: SalesDocLine[];
  discount: number;
}

function salesLines(raw: unknown): LinesAndDiscount {
  const lines = Array.isArray(raw) ? raw.map(rec) : [];
  const discounts = lines.map((l) => round3(Math.max(0, amount(l.discount_amount))));
  const discount = round3(discounts.reduce((a, d) => a + d, 0));
  const withDiscount = discount > 0;
  const items = lines.map((l, i): SalesDocLine => {
    const product = rec(l.product);
    const item: SalesDocLine = {
      description: textOf(l.description) ?? textOf(l.product_name) ?? textOf(product.name),
      description_ar: textOf(l.description_ar),
      quantity: amount(l.quantity),
      unit_price: amount(l.unit_price),
      tax_rate: amount(l.tax_rate),
      unit: textOf(l.unit_display) ?? textOf(l.unit),
    };
    if (withDiscount) {
      item.discount_amount = discounts[i] ?? 0;
      item.tax_amount = amountOrNull(l.tax_amount);
    }
    return item;
  });
  return { items, discount };
}

function customerOf(record: Rec): CustomerSource | null {
  const customer = rec(record.customer);
  const detail = rec(record.customer_detail);
  const merged: CustomerSource = { ...customer, ...Object.fromEntries(Object.entries(detail).filter(([, v]) => textOf(v) !== null)) };
  if (textOf(merged.name) === null && textOf(record.customer_name) !== null) merged.name = record.customer_name;
  return Object.keys(merged).length > 0 ? merged : null;
}

function currencyOf(...values: unknown[]): string {
  for (const v of values) {
    const text = textOf(v);
    if (text) return text;
  }
  return 'JOD';
}

/** The invoice's e-invoice QR text, as the back end stores it. */
function qrTextOf(record: Rec): string | null {
  return textOf(record.qr_code_url) ?? textOf(record.jofotara_qr);
}

function reference(primary: unknown, number: unknown, prefix: string): string {
  const ref = textOf(primary);
  if (ref) return ref;
  const n = textOf(number);
  return n ? `${prefix}${n}` : '';
}

/** Sales invoice, credit note or debit note. A thermal flag prints on the roll; without it, A4. */
export async function invoiceDoc(
  invoice: unknown,
  ctx: PrintContext,
  thermal?: boolean,
  options: BuildOptions = {},
): Promise<BuiltDoc<InvoiceDocData>> {
  const record = rec(invoice);
  const own = templateConfig(ctx.settings, 'invoice');
  // A roll invoice takes the cashier's receipt template unless the invoice template is itself a roll one.
  const base = thermal === true && own.paper_size !== 'thermal80' ? templateConfig(ctx.settings, 'pos_receipt') : own;
  const config = withPaper(base, thermal, false);
  const { items, discount } = salesLines(record.lines ?? record.items);
  const data: InvoiceDocData = {
    reference: reference(record.invoice_reference, record.invoice_number, '#'),
    issue_date: textOf(record.issue_date),
    due_date: textOf(record.due_date),
    is_credit_note: record.type === 'credit_note',
    is_debit_note: record.type === 'debit_note',
    payment_type: textOf(record.payment_type),
    related_invoice_reference:
      record.type === 'credit_note'
        ? (textOf(record.original_invoice_reference) ?? textOf(rec(record.original_invoice).invoice_reference))
        : null,
    currency: currencyOf(record.currency, ctx.company.currency),
    subtotal: amount(record.subtotal),
    tax_amount: amount(record.tax_amount),
    total: amount(record.total),
    notes: textOf(record.notes),
    company: await companyOf(ctx, config, options),
    customer: customerParty(customerOf(record)),
    items,
    qr_code_base64: qrBase64(qrTextOf(record)),
  };
  if (discount > 0) data.discount_amount = discount;
  return { type: 'invoice', data, config };
}

/** Quotation. A thermal flag decides the paper; without it, the quote template's own. */
export async function quoteDoc(
  quote: unknown,
  ctx: PrintContext,
  thermal?: boolean,
  options: BuildOptions = {},
): Promise<BuiltDoc<QuoteDocData>> {
  const record = rec(quote);
  const config = withPaper(templateConfig(ctx.settings, 'quote'), thermal, true);
  const { items, discount } = salesLines(record.lines ?? record.items);
  const data: QuoteDocData = {
    reference: reference(record.quote_reference, record.quote_number, '#'),
    issue_date: textOf(record.issue_date),
    expiry_date: textOf(record.expiry_date),
    currency: currencyOf(record.currency_symbol, record.currency, ctx.company.currency),
    subtotal: amount(record.subtotal),
    tax_amount: amount(record.tax_amount),
    total: amount(record.total),
    notes: textOf(record.notes),
    terms_conditions: textOf(record.terms_conditions),
    company: await companyOf(ctx, config, options),
    customer: customerParty(customerOf(record)),
    items,
  };
  if (discount > 0) data.discount_amount = discount;
  return { type: 'quote', data, config };
}

/** Customer receipt voucher. A thermal flag decides the paper; without it, the receipt template's own. */
export async function receiptDoc(
  receipt: unknown,
  ctx: PrintContext,
  thermal?: boolean,
  options: BuildOptions = {},
): Promise<BuiltDoc<ReceiptDocData>> {
  const record = rec(receipt);
  const config = withPaper(templateConfig(ctx.settings, 'receipt'), thermal, true);
  const method = textOf(record.payment_method);
  const refNumber = config.show_check_number === true ? textOf(record.reference_number) : null;
  const isCheque = method === 'cheque' || method === 'check';
  const invoice = rec(record.invoice);
  const data: ReceiptDocData = {
    reference: textOf(record.voucher_reference) ?? textOf(record.display_ref) ?? reference(null, record.voucher_number, 'REC-'),
    payment_date: textOf(record.payment_date),
    amount: amount(record.amount),
    payment_method: method,
    check_number: isCheque ? refNumber : null,
    reference_number: isCheque ? null : refNumber,
    notes: textOf(record.notes),
    currency: currencyOf(ctx.company.currency),
    company: await companyOf(ctx, config, options),
    customer: customerParty(customerOf(record)),
    related_invoice_reference:
      textOf(record.related_invoice_reference) ?? textOf(invoice.invoice_reference) ?? textOf(invoice.reference),
  };
  return { type: 'receipt', data, config };
}
