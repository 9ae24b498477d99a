// The A4 bodies of the sales documents: invoice (and credit or debit note),
// quote and receipt.
import type { DocKind } from '@/lib/documents/built-doc';
import type { InvoiceDocData, QuoteDocData, ReceiptDocData } from '@/lib/documents/sales-data';
import {
  footerBar,
  headerBlock,
  itemsTable,
  jofotaraNotice,
  notesBlock,
  partyBlock,
  poweredLine,
  qrSrc,
  salesTotalsRows,
  signaturesBlock,
  totalsBox,
  type RenderCtx,
  type TotalsRow,
} from '../blocks';
import { plainAmount } from '../format';
import { labelsFor, paymentMethodLabel, type Labels } from '../labels';
import { a4Shell, type Shell } from '../shell';
import type { SafeTemplate } from '../sanitize';

export interface BodyInput<D> {
  kind: DocKind;
  data: D;
  cfg: SafeTemplate;
  origin: string;
}

function context(shell: Shell, cfg: SafeTemplate): RenderCtx {
  return { cfg, L: labelsFor(cfg.language), lang: cfg.language, darkHeader: shell.darkHeader, letterhead: shell.letterhead };
}

function compose(shell: Shell, content: string, footers: string): string {
  return `${shell.open}${content}</div>${footers}${shell.close}`;
}

function signatures(ctx: RenderCtx): string {
  return ctx.cfg.show_signatures ? signaturesBlock([ctx.L.signatureIssuer, ctx.L.signatureReceiver]) : '';
}

export function invoiceTitles(L: Labels, d: Pick<InvoiceDocData, 'is_credit_note' | 'is_debit_note'>) {
  if (d.is_credit_note) return { title: L.creditNoteTitle, doc: L.docCreditNote, ref: L.creditNoteRefLabel };
  if (d.is_debit_note) return { title: L.debitNoteTitle, doc: L.docDebitNote, ref: L.debitNoteRefLabel };
  return { title: L.invoiceTitle, doc: L.docInvoice, ref: L.invoiceRefLabel };
}

export function invoiceA4(input: BodyInput<InvoiceDocData>): string {
  const { data: d, cfg } = input;
  const L = labelsFor(cfg.language);
  const titles = invoiceTitles(L, d);
  const shell = a4Shell({ kind: input.kind, cfg, origin: input.origin, title: `${titles.title} ${d.reference}` });
  const ctx = context(shell, cfg);
  const hasQr = qrSrc(d.qr_code_base64) !== null;
  const content = [
    headerBlock(ctx, {
      company: d.company,
      docTitle: titles.doc,
      refLabel: titles.ref,
      reference: d.reference,
      dates: [
        [L.issueDate, d.issue_date],
        [L.dueDate, d.due_date],
        [L.relatedInvoice, d.related_invoice_reference],
      ],
      qr: d.qr_code_base64,
    }),
    partyBlock(ctx, L.billTo, d.customer, L.cashCustomer),
    itemsTable(ctx, d.items, d.currency),
    totalsBox(salesTotalsRows(L, d)),
    notesBlock(L.notes, d.notes),
    signatures(ctx),
    footerBar(ctx, d.company),
  ].join('');
  const footers = (hasQr ? jofotaraNotice(L, d.is_credit_note || d.is_debit_note) : '') + poweredLine(ctx, !hasQr);
  return compose(shell, content, footers);
}

export function quoteA4(input: BodyInput<QuoteDocData>): string {
  const { data: d, cfg } = input;
  const L = labelsFor(cfg.language);
  const shell = a4Shell({ kind: input.kind, cfg, origin: input.origin, title: `${L.quoteTitle} ${d.reference}` });
  const ctx = context(shell, cfg);
  const content = [
    headerBlock(ctx, {
      company: d.company,
      docTitle: L.docQuote,
      refLabel: L.quoteRefLabel,
      reference: d.reference,
      dates: [
        [L.issueDate, d.issue_date],
        [L.expiryDate, d.expiry_date],
      ],
    }),
    partyBlock(ctx, L.billTo, d.customer, L.cashCustomer),
    itemsTable(ctx, d.items, d.currency),
    totalsBox(salesTotalsRows(L, d)),
    notesBlock(L.termsConditions, d.terms_conditions),
    notesBlock(L.notes, d.notes),
    signatures(ctx),
    footerBar(ctx, d.company),
  ].join('');
  return compose(shell, content, poweredLine(ctx, true));
}

/** The receipt's rows: method, cheque number, reference number, related invoice. */
export function receiptRows(L: Labels, d: ReceiptDocData): TotalsRow[] {
  const rows: TotalsRow[] = [];
  if (d.payment_method) rows.push({ label: L.paymentMethod, value: paymentMethodLabel(d.payment_method, L) });
  if ((d.payment_method === 'check' || d.payment_method === 'cheque') && d.check_number) {
    rows.push({ label: L.checkNumber, value: d.check_number });
  }
  if (d.reference_number) rows.push({ label: L.referenceNumber, value: d.reference_number });
  if (d.related_invoice_reference) rows.push({ label: L.relatedInvoice, value: d.related_invoice_reference });
  return rows;
}

export function receiptA4(input: BodyInput<ReceiptDocData>): string {
  const { data: d, cfg } = input;
  const L = labelsFor(cfg.language);
  const shell = a4Shell({ kind: input.kind, cfg, origin: input.origin, title: `${L.receiptTitle} ${d.reference}` });
  const ctx = context(shell, cfg);
  const rows = [...receiptRows(L, d), { label: L.amountReceived, value: plainAmount(d.amount, d.currency), total: true }];
  const content = [
    headerBlock(ctx, {
      company: d.company,
      docTitle: L.docReceipt,
      refLabel: L.receiptRefLabel,
      reference: d.reference,
      dates: [[L.paymentDate, d.payment_date]],
    }),
    partyBlock(ctx, L.receivedFrom, d.customer, L.cashCustomer),
    totalsBox(rows, 360),
    notesBlock(L.notes, d.notes),
    signatures(ctx),
    footerBar(ctx, d.company),
  ].join('');
  return compose(shell, content, poweredLine(ctx, true));
}
