// GET settings/jofotara/state (never fresh) and PUT settings/jofotara. The
// secret is sent once and never kept: the save is not a cached mutation, and
// the answer is read field by field before it enters the cache.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { useApiScope } from '@/core/api/company-seam';
import { companyPath } from '@/lib/api/company-path';
import { apiKeys } from '@/lib/api/query-keys';
import { apiGet, apiSend } from '@/lib/api/request';
import { invalidateAfterWrite } from '@/core/api/use-company-mutation';
import { JOFOTARA_SETTINGS_TOUCHES } from '@/sales/api/resources';
import { linkSaveBody, readLinkState, type LinkForm, type LinkState } from '../logic/link-settings';

export const JOFOTARA_STATE_PATH = 'settings/jofotara/state';

const stateKey = (companyId: string | null) => apiKeys.query('settings', companyId, JOFOTARA_STATE_PATH);

/** The state as read: the cache holds only the known fields, whatever the answer carried. */
export function useJofotaraState() {
  const { companyId } = useApiScope();
  const query = useQuery({
    queryKey: stateKey(companyId),
    queryFn: async ({ signal }) => readLinkState(await apiGet<unknown>(companyPath(companyId ?? '', JOFOTARA_STATE_PATH), { signal })),
    enabled: companyId !== null,
    staleTime: 0,
  });
  return { ...query, state: query.data ?? null };
}

export function useSaveJofotara() {
  const { companyId } = useApiScope();
  const client = useQueryClient();
  return async (form: LinkForm): Promise<LinkState> => {
    if (companyId === null) throw new Error('no company chosen');
    const answer = await apiSend<unknown>('PUT', companyPath(companyId, 'settings/jofotara'), linkSaveBody(form));
    const state = readLinkState(answer);
    client.setQueryData(stateKey(companyId), state);
    void invalidateAfterWrite(client, companyId, JOFOTARA_SETTINGS_TOUCHES);
    return state;
  };
}
