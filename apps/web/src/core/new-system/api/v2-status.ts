// GET /v1/companies/{id}/v2-status: where the company stands on the move to
// this system. Polled every 30 s while the gate shows.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { companyPath } from '@/lib/api/company-path';
import { apiGet } from '@/lib/api/request';
import { newSystemKeys } from './query-keys';

export interface V2Blocker {
  code: string;
  message_ar: string;
}

export interface V2Status {
  enabled: boolean;
  can_switch: boolean;
  blockers: V2Blocker[];
  self_switch_open: boolean;
  viewer_role: string;
}

export const V2_STATUS_POLL_MS = 30_000;

export function fetchV2Status(companyId: string, signal?: AbortSignal): Promise<V2Status> {
  return apiGet<V2Status>(companyPath(companyId, 'v2-status'), { signal });
}

export const v2StatusQueryOptions = (companyId: string) =>
  queryOptions({
    queryKey: newSystemKeys.status(companyId),
    queryFn: ({ signal }) => fetchV2Status(companyId, signal),
    refetchInterval: V2_STATUS_POLL_MS,
  });

export function useV2Status(companyId: string) {
  return useQuery({ ...v2StatusQueryOptions(companyId), enabled: companyId !== '' });
}

/** The blockers of a status answer, keeping only well-formed ones. */
export function blockersOf(status: V2Status | undefined): V2Blocker[] {
  const list = Array.isArray(status?.blockers) ? status.blockers : [];
  return list.filter((b): b is V2Blocker => typeof b?.message_ar === 'string' && b.message_ar !== '');
}
