// GET invoices, customers, suppliers and products with `q` and `limit` 3: the
// palette's record search. A group that fails (the endpoint missing, no right,
// no network) simply stays empty; the palette never shows these errors.
import { queryOptions, useQueries } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import type { Can, HasModule } from '@/core/navigation';
import { useApiScope } from '@/core/api/company-seam';
import { companyPath } from '@/lib/api/company-path';
import { apiKeys } from '@/lib/api/query-keys';
import { apiGet } from '@/lib/api/request';
import type { PaletteEntry } from '../entries';
import { RECORD_GROUPS, RECORDS_PER_GROUP, recordEntries, type RecordGroup } from '../record-rows';
import { searchText } from '@/lib/text/arabic';

/** Cache name of every record search. */
export const PALETTE_CACHE = 'palette';
export const RECORD_SEARCH_DELAY_MS = 250;
export const RECORD_SEARCH_MIN_CHARS = 2;
export const RECORD_SEARCH_FRESH_MS = 30_000;

const ACCESS: Record<RecordGroup, { permission: string; module?: string }> = {
  invoices: { permission: 'invoices.view' },
  customers: { permission: 'customers.view' },
  suppliers: { permission: 'suppliers.view', module: 'purchases' },
  products: { permission: 'products.view' },
};

/** The groups this user may search, in display order. */
export function searchableGroups(can: Can, hasModule: HasModule): RecordGroup[] {
  return RECORD_GROUPS.filter((group) => {
    const rule = ACCESS[group];
    return can(rule.permission) && (rule.module === undefined || hasModule(rule.module));
  });
}

export function fetchRecords(companyId: string, group: RecordGroup, q: string, signal?: AbortSignal): Promise<unknown> {
  return apiGet<unknown>(companyPath(companyId, group), { query: { q, limit: RECORDS_PER_GROUP }, signal });
}

export function recordSearchQuery(companyId: string | null, group: RecordGroup, q: string) {
  return queryOptions({
    queryKey: apiKeys.query(PALETTE_CACHE, companyId, group, { q, limit: RECORDS_PER_GROUP }),
    queryFn: ({ signal }) =>
      companyId === null ? Promise.reject(new Error('no company to search')) : fetchRecords(companyId, group, q, signal),
    enabled: companyId !== null && q.length >= RECORD_SEARCH_MIN_CHARS,
    staleTime: RECORD_SEARCH_FRESH_MS,
    // A search is asked again by typing; retrying a missing endpoint only delays the empty group.
    retry: false,
  });
}

function useSettled(value: string, delayMs: number): string {
  const [settled, setSettled] = useState(value);
  useEffect(() => {
    const timer = setTimeout(() => setSettled(value), delayMs);
    return () => clearTimeout(timer);
  }, [value, delayMs]);
  return settled;
}

export interface RecordSearch {
  entries: PaletteEntry[];
  /** Typing has not settled yet, or a group is still loading. */
  pending: boolean;
}

/** Records matching the query once typing has paused, in group order. */
export function useRecordSearch(query: string, can: Can, hasModule: HasModule): RecordSearch {
  const { companyId } = useApiScope();
  const q = searchText(query);
  const settled = useSettled(q, RECORD_SEARCH_DELAY_MS);
  const wanted = q.length >= RECORD_SEARCH_MIN_CHARS;
  const groups = wanted ? searchableGroups(can, hasModule) : [];
  const results = useQueries({ queries: groups.map((group) => recordSearchQuery(companyId, group, settled)) });
  // Rows of an older text are not shown under the new one.
  if (!wanted || settled !== q) return { entries: [], pending: wanted };
  const entries = results.flatMap((result, i) => {
    const group = groups[i];
    return group !== undefined && result.isSuccess ? recordEntries(group, result.data) : [];
  });
  return { entries, pending: results.some((r) => r.isPending && r.fetchStatus === 'fetching') };
}
