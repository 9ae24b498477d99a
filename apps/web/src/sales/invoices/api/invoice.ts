// GET invoices/{id} with its related documents, history, journal, company and balance.
import { useMemo } from 'react';
import { useCompanyQuery } from '@/core/api/use-company-query';
import { readInvoice, type InvoiceRecord } from './invoice-record';

export const INVOICE_INCLUDE = 'related,events,journal,company,balance';

export const invoicePath = (id: string) => `invoices/${encodeURIComponent(id)}`;

export function useInvoice(id: string | null, options: { refetchInterval?: number | false } = {}) {
  const query = useCompanyQuery<unknown>(
    'invoices',
    id ? invoicePath(id) : null,
    { include: INVOICE_INCLUDE },
    {
      staleTime: 10_000,
      refetchInterval: options.refetchInterval,
    },
  );
  const record = useMemo((): InvoiceRecord | null => (query.data === undefined ? null : readInvoice(query.data)), [query.data]);
  return { ...query, record };
}
