// The quote endpoints: GET quotes (tab counts, or six one-row head requests
// when the answer has none), GET quotes/{id}, POST/PATCH quotes, status,
// convert and delete.
import { useQueries } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useApiScope } from '@/core/api/company-seam';
import { companyPath } from '@/lib/api/company-path';
import { apiKeys } from '@/lib/api/query-keys';
import type { QueryRecord } from '@/lib/api/query-string';
import { apiGet } from '@/lib/api/request';
import { useCompanyQuery } from '@/core/api/use-company-query';
import { usePagedList } from '@/core/api/use-paged-list';
import type { SalesWrites } from '@/sales/api/sales-writes';
import { QUOTE_CONVERT_TOUCHES, QUOTE_WRITE_TOUCHES } from '@/sales/api/resources';
import { idOf, numOf, rec, textOf } from '@/lib/read';
import type { QuoteBody } from '@/sales/form/logic/payload';
import { QUOTE_TABS, type QuoteTab } from '../logic/quote-status';
import { readQuote, type QuoteRecord } from './quote-record';

export const quotePath = (id: string) => `quotes/${encodeURIComponent(id)}`;

export function useQuotesList(filters: QueryRecord) {
  const list = usePagedList<Record<string, unknown>>('quotes', 'quotes', filters, { include: ['tab_counts'] });
  const records = useMemo((): QuoteRecord[] => list.rows.map(readQuote), [list.rows]);
  return { ...list, records };
}

/** Counts per tab when the list answer has no `tab_counts`: one one-row request per tab. */
export function useQuoteHeadCounts(enabled: boolean, filters: QueryRecord): Partial<Record<QuoteTab, number>> {
  const { companyId } = useApiScope();
  const results = useQueries({
    queries: QUOTE_TABS.map((tab) => {
      const query: QueryRecord = { ...filters, status: tab === 'all' ? undefined : tab, page: 1, page_size: 1 };
      return {
        queryKey: apiKeys.query('quotes', companyId, 'quotes#head', query),
        queryFn: ({ signal }: { signal: AbortSignal }) => apiGet<unknown>(companyPath(companyId ?? '', 'quotes'), { query, signal }),
        enabled: enabled && companyId !== null,
        staleTime: 30_000,
      };
    }),
  });
  const out: Partial<Record<QuoteTab, number>> = {};
  results.forEach((r, i) => {
    const a = rec(r.data);
    const n = numOf(a.total ?? a.total_count);
    if (n !== null) out[QUOTE_TABS[i]!] = n;
  });
  return out;
}

export function useQuote(id: string | null) {
  const query = useCompanyQuery<unknown>('quotes', id ? quotePath(id) : null, undefined, { staleTime: 10_000 });
  const record = useMemo((): QuoteRecord | null => (query.data === undefined ? null : readQuote(query.data)), [query.data]);
  return { ...query, record };
}

function referenceOf(answer: unknown): string | null {
  return textOf(rec(answer).quote_reference);
}

export async function createQuote(w: SalesWrites, body: QuoteBody): Promise<{ id: string | null; reference: string | null }> {
  const answer = await w.send('POST', 'quotes', body);
  void w.touch(QUOTE_WRITE_TOUCHES);
  return { id: idOf(rec(answer).id), reference: referenceOf(answer) };
}

export async function updateQuote(w: SalesWrites, id: string, body: QuoteBody): Promise<{ reference: string | null }> {
  const answer = await w.send('PATCH', quotePath(id), body);
  void w.touch(QUOTE_WRITE_TOUCHES);
  return { reference: referenceOf(answer) };
}

export async function setQuoteStatus(w: SalesWrites, id: string, status: string): Promise<void> {
  await w.send('POST', `${quotePath(id)}/status`, { status });
  void w.touch(QUOTE_WRITE_TOUCHES);
}

/** POST quotes/{id}/convert with the client's invoice id → the new draft invoice. */
export async function convertQuote(w: SalesWrites, id: string, invoiceId: string): Promise<{ id: string; reference: string | null }> {
  const answer = rec(await w.send('POST', `${quotePath(id)}/convert`, { invoice_id: invoiceId }));
  const invoice = rec(answer.invoice);
  void w.touch(QUOTE_CONVERT_TOUCHES);
  return { id: idOf(invoice.id) ?? invoiceId, reference: textOf(invoice.invoice_reference) };
}

export async function deleteQuote(w: SalesWrites, id: string): Promise<void> {
  await w.send('DELETE', quotePath(id));
  void w.touch(QUOTE_WRITE_TOUCHES);
}
