// GET settings/print-context: the company as printed and its print settings
// per document family; the back end answers defaults when none are saved.
// Kept 5 minutes, under the "settings" resource so a settings save refreshes it.
import { queryOptions, useQuery } from '@tanstack/react-query';
import type { PrintContextReply } from '@/lib/documents/print-context';
import { useApiScope } from '@/core/api/company-seam';
import { companyPath } from '@/lib/api/company-path';
import { apiKeys } from '@/lib/api/query-keys';
import { apiGet } from '@/lib/api/request';

export const PRINT_CONTEXT_PATH = 'settings/print-context';
export const PRINT_CONTEXT_STALE_MS = 5 * 60_000;

export function fetchPrintContext(companyId: string, signal?: AbortSignal): Promise<PrintContextReply> {
  return apiGet<PrintContextReply>(companyPath(companyId, PRINT_CONTEXT_PATH), { signal });
}

export const printContextQueryOptions = (companyId: string) =>
  queryOptions({
    queryKey: apiKeys.query('settings', companyId, PRINT_CONTEXT_PATH),
    queryFn: ({ signal }) => fetchPrintContext(companyId, signal),
    staleTime: PRINT_CONTEXT_STALE_MS,
  });

export function usePrintContextReply() {
  const { companyId } = useApiScope();
  return useQuery({ ...printContextQueryOptions(companyId ?? ''), enabled: companyId !== null });
}
