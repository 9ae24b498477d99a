// Builders of the sales documents: a decoded sales record and the print
// context to a built document, with the logo and the e-invoice QR code inlined.
import { round3 } from '@/lib/money/round';
import { logoToDataUrl, type LogoOptions } from '@/lib/images/logo';
import { qrBase64 } from '@/lib/images/qr';
import type { BuiltDoc } from './built-doc';
import { companyParty, customerParty, type Party } from './parties';
import type { PrintContext } from './print-context';
import type { InvoiceDocData, QuoteDocData, ReceiptDocData, SalesDocLine } from './sales-data';
import type { InvoiceSource, QuoteSource, ReceiptSource, SalesLineSource } from './sales-source';
import { templateConfig, type TemplateConfig } from './template-config';

export interface BuildOptions {
  /** For tests and the read-only view: how the logo is fetched. */
  logo?: LogoOptions;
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

function salesLines(lines: readonly SalesLineSource[]): LinesAndDiscount {
  const discounts = lines.map((l) => round3(Math.max(0, l.discount_amount)));
  const discount = round3(discounts.reduce((a, d) => a + d, 0));
  const withDiscount = discount > 0;
  const items = lines.map((l, i): SalesDocLine => {
    const item: SalesDocLine = {
      description: l.description === '' ? null : l.description,
      description_ar: l.description_ar,
      quantity: l.quantity,
      unit_price: l.unit_price,
      tax_rate: l.tax_rate,
      unit: l.unit,
    };
    if (withDiscount) {
      item.discount_amount = discounts[i] ?? 0;
      item.tax_amount = l.tax_amount;
    }
    return item;
  });
  return { items, discount };
}

function currencyOf(...values: (string | null)[]): string {
  for (const v of values) if (v) return v;
  return 'JOD';
}

function reference(primary: string | null, number: string | null, prefix: string): string {
  if (primary) return primary;
  return number ? `${prefix}${number}` : '';
}

/** Sales invoice, credit note or debit note. A thermal flag prints on the roll; without it, A4. */
export async function invoiceDoc(
  record: InvoiceSource,
  ctx: PrintContext,
  thermal?: boolean,
  options: BuildOptions = {},
): Promise<BuiltDoc<InvoiceDocData>> {
  const own = templateConfig(ctx.settings, 'invoice');
  // A roll invoice takes the cashier's receipt template unless the invoice template is itself a roll one.
  const base = thermal === true && own.paper_size !== 'thermal80' ? templateConfig(ctx.settings, 'pos_receipt') : own;
  const config = withPaper(base, thermal, false);
  const { items, discount } = salesLines(record.lines);
  const data: InvoiceDocData = {
    reference: reference(record.invoice_reference, record.invoice_number, '#'),
    issue_date: record.issue_date,
    due_date: record.due_date,
    is_credit_note: record.type === 'credit_note',
    is_debit_note: record.type === 'debit_note',
    payment_type: record.payment_type,
    related_invoice_reference: record.type === 'credit_note' ? record.original_invoice_reference : null,
    currency: currencyOf(record.currency, ctx.company.currency),
    subtotal: record.subtotal,
    tax_amount: record.tax_amount,
    total: record.total,
    notes: record.notes,
    company: await companyOf(ctx, config, options),
    customer: customerParty(record.bill_to),
    items,
    qr_code_base64: qrBase64(record.qr_text),
  };
  if (discount > 0) data.discount_amount = discount;
  return { type: 'invoice', data, config };
}

/** Quotation. A thermal flag decides the paper; without it, the quote template's own. */
export async function quoteDoc(
  record: QuoteSource,
  ctx: PrintContext,
  thermal?: boolean,
  options: BuildOptions = {},
): Promise<BuiltDoc<QuoteDocData>> {
  const config = withPaper(templateConfig(ctx.settings, 'quote'), thermal, true);
  const { items, discount } = salesLines(record.lines);
  const data: QuoteDocData = {
    reference: reference(record.quote_reference, record.quote_number, '#'),
    issue_date: record.issue_date,
    expiry_date: record.expiry_date,
    currency: currencyOf(record.currency, ctx.company.currency),
    subtotal: record.subtotal,
    tax_amount: record.tax_amount,
    total: record.total,
    notes: record.notes,
    terms_conditions: record.terms_conditions,
    company: await companyOf(ctx, config, options),
    customer: customerParty(record.bill_to),
    items,
  };
  if (discount > 0) data.discount_amount = discount;
  return { type: 'quote', data, config };
}

/** Customer receipt voucher. A thermal flag decides the paper; without it, the receipt template's own. */
export async function receiptDoc(
  record: ReceiptSource,
  ctx: PrintContext,
  thermal?: boolean,
  options: BuildOptions = {},
): Promise<BuiltDoc<ReceiptDocData>> {
  const config = withPaper(templateConfig(ctx.settings, 'receipt'), thermal, true);
  const method = record.payment_method;
  const refNumber = config.show_check_number === true ? record.reference_number : null;
  const isCheque = method === 'cheque' || method === 'check';
  const data: ReceiptDocData = {
    reference: reference(record.voucher_reference, record.voucher_number, 'REC-'),
    payment_date: record.payment_date,
    amount: record.amount,
    payment_method: method,
    check_number: isCheque ? refNumber : null,
    reference_number: isCheque ? null : refNumber,
    notes: record.notes,
    currency: currencyOf(ctx.company.currency),
    company: await companyOf(ctx, config, options),
    customer: customerParty(record.bill_to),
    related_invoice_reference: record.related_invoice_reference,
  };
  return { type: 'receipt', data, config };
}
