// The quote as its page, its form and its print read it (`GET quotes/{id}`).
import { quoteSourceOf, type QuoteSource } from '@/lib/documents/sales-source';
import { idOf, namesIn, rec, textOf } from '@/lib/read';
import { lineOf, type InvoiceLine } from '@/sales/invoices/api/invoice-record';
import { quoteRef, quoteStatusOf, type QuoteStatus } from '../logic/quote-status';

/** What the back end lets this member do with the quote now (`actions`). */
export const QUOTE_ACTIONS = ['edit', 'send', 'accept', 'reject', 'reopen', 'convert', 'delete'] as const;
export type QuoteAction = (typeof QUOTE_ACTIONS)[number];

export interface QuoteRecord extends QuoteSource {
  id: string;
  uuid: string | null;
  status: QuoteStatus;
  /** The reference, else `#number`, else the draft's label. */
  reference: string;
  /** The customer's name, else none. */
  customer_name: string | null;
  lines: InvoiceLine[];
  converted: { id: string; reference: string | null } | null;
  /** The actions the back end allows; null when it sends none (then nothing is offered). */
  actions: ReadonlySet<QuoteAction> | null;
}

export function readQuote(value: unknown): QuoteRecord {
  const r = rec(value);
  const converted = rec(r.converted_invoice);
  const convertedId = idOf(converted.id);
  return {
    ...quoteSourceOf(r, lineOf),
    id: idOf(r.id) ?? '',
    uuid: textOf(r.uuid),
    status: quoteStatusOf(r.status),
    reference: quoteRef(r),
    customer_name: textOf(r.customer_name) ?? textOf(rec(r.customer).name),
    converted: convertedId === null ? null : { id: convertedId, reference: textOf(converted.invoice_reference) },
    actions: namesIn(r.actions, QUOTE_ACTIONS),
  };
}
