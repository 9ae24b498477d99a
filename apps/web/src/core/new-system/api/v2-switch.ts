// POST /v1/companies/{id}/v2-switch: the owner's one-way move of the company
// to this system.
import { useMutation } from '@tanstack/react-query';
import { companyPath } from '@/lib/api/company-path';
import { apiSend } from '@/lib/api/request';

export function switchToNewSystem(companyId: string): Promise<unknown> {
  return apiSend('POST', companyPath(companyId, 'v2-switch'), { enabled: true });
}

export function useV2Switch(companyId: string) {
  return useMutation({ mutationFn: () => switchToNewSystem(companyId) });
}
