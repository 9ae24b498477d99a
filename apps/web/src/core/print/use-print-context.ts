// The print context of the current company: the reply merged with the shell's
// company and, for a public or foreign document, the document's own company.
import { useMemo } from 'react';
import { useCompany } from '@/core/company/company-context';
import { printContextOf, type CompanySource, type PrintContext } from '@/lib/documents/print-context';
import { usePrintContextReply } from './api/print-context';

export interface PrintContextState {
  context: PrintContext | null;
  loading: boolean;
  failed: boolean;
  /** Asks again; resolves with the context when it came. */
  reload: () => Promise<PrintContext | null>;
}

export function usePrintContext(docCompany?: CompanySource | null): PrintContextState {
  const { company } = useCompany();
  const query = usePrintContextReply();
  const context = useMemo(() => (query.data ? printContextOf(query.data, company, docCompany) : null), [query.data, company, docCompany]);
  return {
    context,
    loading: query.isPending && query.fetchStatus !== 'idle',
    failed: query.isError && !query.data,
    reload: async () => {
      const result = await query.refetch();
      return result.data ? printContextOf(result.data, company, docCompany) : null;
    },
  };
}
