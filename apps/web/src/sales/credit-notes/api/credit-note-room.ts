// GET invoices/{id}/credit-note-room: what may still be credited, per product
// what may return, and per line what earlier notes took.
import { useMemo } from 'react';
import { useCompanyQuery } from '@/core/api/use-company-query';
import { invoicePath } from '@/sales/invoices/api/invoice';
import { readCreditRoom } from '../logic/credit-room';

export function useCreditRoom(invoiceId: string | null, enabled = true) {
  const query = useCompanyQuery<unknown>('invoices', invoiceId ? `${invoicePath(invoiceId)}/credit-note-room` : null, undefined, {
    staleTime: 0,
    enabled,
  });
  const room = useMemo(() => (query.data === undefined ? null : readCreditRoom(query.data)), [query.data]);
  return { ...query, room };
}
