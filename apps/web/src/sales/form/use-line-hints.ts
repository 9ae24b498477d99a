// "هل تقصد …؟" under free-text lines whose description names a product:
// looked up through GET products (q, active, limit 50) as the user types, and
// again with fresh data right before a save.
import { useQueries } from '@tanstack/react-query';
import { useMemo } from 'react';
import { fetchProductsNow, readProductPage, useDebouncedValue } from '@/core/pickers';
import { useApiScope } from '@/core/api/company-seam';
import { companyPath } from '@/lib/api/company-path';
import { apiKeys } from '@/lib/api/query-keys';
import { apiGet } from '@/lib/api/request';
import type { EditableLine } from '@/lib/money';
import { hintCandidates, hintSearchWord, hintSearchWords, lineHint, type LineProduct } from '@/lib/pickers';

export const HINT_LIMIT = 50;
export const HINT_DELAY_MS = 400;

type Matches = Record<string, LineProduct>;

function matchesFor(lines: readonly EditableLine[], seed: readonly LineProduct[], found: ReadonlyMap<string, LineProduct[]>): Matches {
  const out: Matches = {};
  for (const line of lines) {
    const word = hintSearchWord(line);
    if (word === null) continue;
    const hint = lineHint(line, hintCandidates(seed, found.get(word)));
    if (hint) out[line.key] = hint;
  }
  return out;
}

export function useLineHints(lines: readonly EditableLine[], seed: readonly LineProduct[]): Matches {
  const { companyId } = useApiScope();
  const words = useDebouncedValue(hintSearchWords(lines).join('\n'), HINT_DELAY_MS);
  const list = useMemo(() => (words === '' ? [] : words.split('\n')), [words]);
  const results = useQueries({
    queries: list.map((q) => {
      const query = { q, active: 'true', limit: HINT_LIMIT };
      return {
        queryKey: apiKeys.query('products', companyId, 'products', query),
        queryFn: ({ signal }: { signal: AbortSignal }) => apiGet<unknown>(companyPath(companyId ?? '', 'products'), { query, signal }),
        enabled: companyId !== null,
        staleTime: 60_000,
      };
    }),
  });
  const found = new Map<string, LineProduct[]>();
  results.forEach((r, i) => {
    if (r.data !== undefined) found.set(list[i]!, readProductPage(r.data).rows);
  });
  return matchesFor(lines, seed, found);
}

/** The same check with fresh answers, before a save; a failed lookup checks against the seed only. */
export async function freshLineMatches(companyId: string, lines: readonly EditableLine[], seed: readonly LineProduct[]): Promise<Matches> {
  const found = new Map<string, LineProduct[]>();
  await Promise.all(
    hintSearchWords(lines).map(async (word) => {
      try {
        found.set(word, (await fetchProductsNow(companyId, word, HINT_LIMIT)).rows);
      } catch (e) {
        console.warn('product hint lookup failed', e);
      }
    }),
  );
  return matchesFor(lines, seed, found);
}
