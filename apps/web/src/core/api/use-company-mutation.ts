import { useMutation, useQueryClient, type QueryClient, type UseMutationResult } from '@tanstack/react-query';
import { useApiScope } from './company-seam';
import { companyPath } from '@/lib/api/company-path';
import { apiKeys } from '@/lib/api/query-keys';
import { apiSend, type WriteMethod } from '@/lib/api/request';

export interface CompanyMutationOptions {
  /** `POST` by default. */
  method?: WriteMethod;
  /** Cache names the write touches; the dashboard is always added. */
  invalidates?: readonly string[];
}

/** Invalidates each named resource of the company ("me" is the account), then its dashboard. */
export async function invalidateAfterWrite(client: QueryClient, companyId: string | null, names: readonly string[]): Promise<void> {
  // Each call marks its queries stale at once; the refetches run side by side.
  const work = names.map((name) => client.invalidateQueries({ queryKey: name === 'me' ? apiKeys.me : apiKeys.resource(name, companyId) }));
  work.push(client.invalidateQueries({ queryKey: apiKeys.dashboard(companyId) }));
  await Promise.all(work);
}

/**
 * A write to a company resource; never retried. `path` may depend on the
 * body (`(row) => \`invoices/${row.id}\``).
 */
export function useCompanyMutation<TResult = unknown, TBody = unknown>(
  path: string | ((body: TBody) => string),
  options: CompanyMutationOptions = {},
): UseMutationResult<TResult, unknown, TBody> {
  const { companyId } = useApiScope();
  const client = useQueryClient();
  const invalidates = options.invalidates ?? [];
  return useMutation<TResult, unknown, TBody>({
    mutationFn: (body) => {
      if (companyId === null) return Promise.reject(new Error('no company chosen'));
      const resource = typeof path === 'function' ? path(body) : path;
      return apiSend<TResult>(options.method ?? 'POST', companyPath(companyId, resource), body);
    },
    retry: false,
    onSuccess: () => {
      // Not awaited: the save is done; refetches follow on their own.
      void invalidateAfterWrite(client, companyId, invalidates);
    },
  });
}
