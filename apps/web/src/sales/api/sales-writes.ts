// Writes of the sales pages: the company's request functions and the cache
// invalidation that follows each success. Reads of a record outside the cache
// (fresh data before a save) go through here too.
import { useQueryClient } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useApiScope } from '@/core/api/company-seam';
import { companyPath } from '@/lib/api/company-path';
import { apiKeys } from '@/lib/api/query-keys';
import type { QueryRecord } from '@/lib/api/query-string';
import { apiGet, apiSend, type WriteMethod } from '@/lib/api/request';
import { invalidateAfterWrite } from '@/core/api/use-company-mutation';

export interface SalesWrites {
  companyId: string | null;
  send: <T = unknown>(method: WriteMethod, path: string, body?: unknown) => Promise<T>;
  read: <T = unknown>(path: string, query?: QueryRecord) => Promise<T>;
  /** Invalidates the named resources and the dashboard. */
  touch: (names: readonly string[]) => Promise<void>;
  /** Invalidates the invoice lists but not the queries of one (deleted) record. */
  touchInvoiceListsExcept: (id: string) => Promise<void>;
}

const noCompany = () => Promise.reject(new Error('no company chosen'));

export function useSalesWrites(): SalesWrites {
  const { companyId } = useApiScope();
  const client = useQueryClient();
  return useMemo(
    (): SalesWrites => ({
      companyId,
      send: (method, path, body) => (companyId === null ? noCompany() : apiSend(method, companyPath(companyId, path), body)),
      read: (path, query) => (companyId === null ? noCompany() : apiGet(companyPath(companyId, path), { query })),
      touch: (names) => invalidateAfterWrite(client, companyId, names),
      touchInvoiceListsExcept: async (id) => {
        const own = `invoices/${encodeURIComponent(id)}`;
        await client.invalidateQueries({
          queryKey: apiKeys.resource('invoices', companyId),
          predicate: (q) => {
            const path = q.queryKey[2];
            return !(typeof path === 'string' && (path === own || path.startsWith(`${own}/`)));
          },
        });
      },
    }),
    [companyId, client],
  );
}
