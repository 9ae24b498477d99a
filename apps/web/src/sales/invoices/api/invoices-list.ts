// GET invoices: the paged list with its summary cards, tab counts and flags;
// each row read as an invoice record.
import { useMemo } from 'react';
import { usePagedList } from '@/core/api/use-paged-list';
import type { QueryRecord } from '@/lib/api/query-string';
import { listOf, rec } from '@/lib/read';
import { readInvoice, type InvoiceRecord } from './invoice-record';

export const INVOICE_LIST_INCLUDE = ['attention', 'tab_counts', 'flags'] as const;

export function useInvoicesList(filters: QueryRecord, include: readonly string[] = INVOICE_LIST_INCLUDE) {
  const list = usePagedList<Record<string, unknown>>('invoices', 'invoices', filters, { include });
  const records = useMemo((): InvoiceRecord[] => list.rows.map(readInvoice), [list.rows]);
  return { ...list, records };
}

/** The rows of a list answer (`data`) as invoice records. */
export function readInvoiceRows(answer: unknown): InvoiceRecord[] {
  return listOf(rec(answer).data).map(readInvoice);
}
