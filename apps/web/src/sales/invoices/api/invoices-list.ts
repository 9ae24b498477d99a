// GET invoices: the paged list with its summary cards, tab counts and flags.
import { usePagedList } from '@/lib/api/use-paged-list';
import type { QueryRecord } from '@/lib/api/query-string';

export const INVOICE_LIST_INCLUDE = ['attention', 'tab_counts', 'flags'] as const;

export function useInvoicesList(filters: QueryRecord, include: readonly string[] = INVOICE_LIST_INCLUDE) {
  return usePagedList<Record<string, unknown>>('invoices', 'invoices', filters, { include });
}
