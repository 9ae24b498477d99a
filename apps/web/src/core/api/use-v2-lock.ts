// The v2 lock of a company as React state.
import { useCallback, useSyncExternalStore } from 'react';

import { getV2Lock, subscribeV2Locks, type V2Lock } from '@/lib/api/v2-lock';

/** The lock of a company, re-rendering when it changes. */
export function useV2Lock(companyId: string | null | undefined): V2Lock | undefined {
  const read = useCallback(() => (companyId ? getV2Lock(companyId) : undefined), [companyId]);
  return useSyncExternalStore(subscribeV2Locks, read, read);
}
