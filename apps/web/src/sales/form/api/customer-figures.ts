// GET customers/{id}: the figures the form warns with and the payment terms
// it takes the due period from.
import { useMemo } from 'react';
import { useCompanyQuery } from '@/core/api/use-company-query';
import { numOf, rec } from '@/lib/read';
import type { CustomerFigures } from '../logic/warnings';

export function readCustomerFigures(answer: unknown): CustomerFigures {
  const a = rec(answer);
  const c = Object.keys(rec(a.customer)).length > 0 ? rec(a.customer) : a;
  return {
    balance: numOf(c.balance),
    credit_limit: numOf(c.credit_limit),
    overdue_amount: numOf(c.overdue_amount ?? c.overdue),
    payment_terms: numOf(c.payment_terms),
  };
}

export function useCustomerFigures(customerId: string | null) {
  const query = useCompanyQuery<unknown>('customers', customerId ? `customers/${encodeURIComponent(customerId)}` : null, undefined, {
    staleTime: 30_000,
  });
  const figures = useMemo(() => (query.data === undefined ? null : readCustomerFigures(query.data)), [query.data]);
  return { figures, isLoading: query.isLoading };
}
