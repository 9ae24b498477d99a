// GET /v1/public/invoices/{token} and /v1/public/quotes/{token}: read without
// credentials, cache or referrer. Answers: 404 not found; 429 with a wait (the
// Retry-After header, else `retry_after_seconds`, at most an hour); other
// failures to retry.
import { useQuery } from '@tanstack/react-query';
import { clientHeader } from '@/lib/api/client-header';
import { config } from '@/lib/core/config';
import { invoiceSourceOf, quoteSourceOf, type InvoiceSource, type QuoteSource } from '@/lib/documents/sales-source';
import { numOf, rec, textOf, type Rec } from '@/lib/read';

export type PublicKind = 'invoice' | 'quote';
export const RETRY_AFTER_MAX_S = 3600;

export type PublicFailure = { kind: 'not_found' } | { kind: 'rate_limited'; seconds: number; at: number } | { kind: 'failed' };

export class PublicDocumentError extends Error {
  constructor(readonly failure: PublicFailure) {
    super(failure.kind);
    this.name = 'PublicDocumentError';
  }
}

/** The company as the page's card shows it. */
export interface PublicCompanyCard {
  name: string;
  industry: string | null;
  business_type: string | null;
  logo_url: string | null;
  /** Digits only. */
  phone: string;
  /** Digits only: the WhatsApp number, else the phone. */
  whatsapp: string;
  email: string | null;
  country: string | null;
}

export interface PublicDocument {
  document: Record<string, unknown>;
  company: Record<string, unknown>;
  card: PublicCompanyCard;
  /** The reference, else `#number`, else ''. */
  reference: string;
  /** The invoice's e-invoice QR text; none on a quote. */
  qr_text: string | null;
  customer: Record<string, unknown> | null;
  items: unknown[];
  printSettings: Record<string, unknown> | null;
  /** The document as printed: its own fields with the answer's customer and items. */
  printed: { kind: 'invoice'; record: InvoiceSource } | { kind: 'quote'; record: QuoteSource };
}

export function publicPath(kind: PublicKind, token: string): string {
  return `/v1/public/${kind === 'invoice' ? 'invoices' : 'quotes'}/${encodeURIComponent(token)}`;
}

/** The wait of a 429 in whole seconds: the header, else the body field; at least 1, at most an hour. */
export function retryAfterSeconds(header: string | null, body: unknown): number {
  const fromHeader = header !== null && /^\s*\d+(\.\d+)?\s*$/.test(header) ? Number(header) : null;
  const fromBody = numOf(rec(body).retry_after_seconds);
  const s = fromHeader ?? fromBody ?? 60;
  return Math.min(RETRY_AFTER_MAX_S, Math.max(1, Math.ceil(s)));
}

const digits = (v: unknown) => (textOf(v) ?? '').replace(/\D/g, '');

function cardOf(company: Rec): PublicCompanyCard {
  return {
    name: textOf(company.name_ar) ?? textOf(company.name) ?? '',
    industry: textOf(company.industry),
    business_type: textOf(company.business_type),
    logo_url: textOf(company.logo_url),
    phone: digits(company.phone),
    whatsapp: digits(company.whatsapp ?? company.phone),
    email: textOf(company.email),
    country: textOf(company.country_code ?? company.country),
  };
}

function referenceOf(kind: PublicKind, doc: Rec): string {
  const ref = textOf(kind === 'quote' ? doc.quote_reference : doc.invoice_reference);
  if (ref) return ref;
  const n = textOf(kind === 'quote' ? doc.quote_number : doc.invoice_number);
  return n ? `#${n}` : '';
}

export function readPublicDocument(answer: unknown, kind: PublicKind = 'invoice'): PublicDocument {
  const a = rec(answer);
  const document = rec(a.document);
  const customer = rec(a.customer);
  const items = Array.isArray(a.items) ? a.items : Array.isArray(document.lines) ? (document.lines as unknown[]) : [];
  const merged = { ...document, customer: Object.keys(customer).length > 0 ? customer : document.customer, lines: items };
  const company = rec(a.company);
  return {
    document,
    company,
    card: cardOf(company),
    reference: referenceOf(kind, document),
    qr_text: kind === 'invoice' ? textOf(document.qr_code_url) : null,
    customer: Object.keys(customer).length > 0 ? customer : null,
    items,
    printSettings: Object.keys(rec(a.print_settings)).length > 0 ? rec(a.print_settings) : null,
    printed: kind === 'invoice' ? { kind, record: invoiceSourceOf(merged) } : { kind, record: quoteSourceOf(merged) },
  };
}

export async function fetchPublicDocument(kind: PublicKind, token: string, now: () => number = Date.now): Promise<PublicDocument> {
  let res: Response;
  try {
    res = await fetch(`${config.apiUrl}${publicPath(kind, token)}`, {
      method: 'GET',
      headers: { Accept: 'application/json', 'X-Client': clientHeader() },
      credentials: 'omit',
      cache: 'no-store',
      referrerPolicy: 'no-referrer',
    });
  } catch {
    throw new PublicDocumentError({ kind: 'failed' });
  }
  let body: unknown;
  try {
    body = await res.json();
  } catch {
    body = undefined;
  }
  if (res.status === 404) throw new PublicDocumentError({ kind: 'not_found' });
  if (res.status === 429) {
    throw new PublicDocumentError({ kind: 'rate_limited', seconds: retryAfterSeconds(res.headers.get('retry-after'), body), at: now() });
  }
  if (!res.ok || body === undefined) throw new PublicDocumentError({ kind: 'failed' });
  return readPublicDocument(body, kind);
}

export function usePublicDocument(kind: PublicKind, token: string) {
  return useQuery({
    queryKey: ['public-document', kind, token],
    queryFn: () => fetchPublicDocument(kind, token),
    retry: false,
    staleTime: 0,
    gcTime: 0,
    refetchOnWindowFocus: false,
  });
}
