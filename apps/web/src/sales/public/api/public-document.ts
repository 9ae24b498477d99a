// GET /v1/public/invoices/{token} and /v1/public/quotes/{token}: read without
// credentials, cache or referrer. Answers: 404 not found; 429 with a wait (the
// Retry-After header, else `retry_after_seconds`, at most an hour); other
// failures to retry.
import { useQuery } from '@tanstack/react-query';
import { clientHeader } from '@/lib/api/client-header';
import { config } from '@/lib/core/config';
import { invoiceSourceOf, quoteSourceOf, type InvoiceSource, type QuoteSource } from '@/lib/documents/sales-source';
import { numOf, rec } from '@/lib/read';

export type PublicKind = 'invoice' | 'quote';
export const RETRY_AFTER_MAX_S = 3600;

export type PublicFailure =
  | { kind: 'not_found' }
  | { kind: 'rate_limited'; seconds: number; at: number }
  | { kind: 'failed' };

export class PublicDocumentError extends Error {
  constructor(readonly failure: PublicFailure) {
    super(failure.kind);
    this.name = 'PublicDocumentError';
  }
}

export interface PublicDocument {
  document: Record<string, unknown>;
  company: Record<string, unknown>;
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

export function readPublicDocument(answer: unknown, kind: PublicKind = 'invoice'): PublicDocument {
  const a = rec(answer);
  const document = rec(a.document);
  const customer = rec(a.customer);
  const items = Array.isArray(a.items) ? a.items : Array.isArray(document.lines) ? (document.lines as unknown[]) : [];
  const merged = { ...document, customer: Object.keys(customer).length > 0 ? customer : document.customer, lines: items };
  return {
    document,
    company: rec(a.company),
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
