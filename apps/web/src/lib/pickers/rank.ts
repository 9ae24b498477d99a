// Ordering products for a query, and the list a picker shows.
import { exactCodeLookup } from './exact-code';
import { codeText, pickerText, similarity } from './normalise';
import { distinctProducts, type PickerProduct } from './product';

function score(p: PickerProduct, query: string, code: string, raw: string): number {
  const barcode = codeText(p.barcode);
  if (code !== '' && barcode === code) return 100;
  if (code !== '' && codeText(p.code) === code) return 90;
  const name = pickerText(p.name);
  const nameAr = pickerText(p.name_ar);
  if (query === name || query === nameAr) return 80;
  const texts = [name, nameAr, pickerText(p.code)].filter((t) => t !== '');
  if (texts.some((t) => t.startsWith(query))) return 60;
  if (texts.some((t) => t.includes(query)) || (code !== '' && barcode.includes(code))) return 40;
  const best = Math.max(similarity(raw, p.name), similarity(raw, p.name_ar));
  return best >= 0.5 ? Math.round(best * 30) : 0;
}

/**
 * Products matching a query, best first (ties keep list order), at most
 * `limit`. An empty query gives the first `limit` products as listed.
 */
export function rankProducts<P extends PickerProduct>(query: string, list: readonly P[], limit = Infinity): P[] {
  const q = pickerText(query);
  if (q === '') return list.slice(0, limit);
  const code = codeText(query);
  return list
    .map((p, i) => ({ p, i, s: score(p, q, code, query) }))
    .filter((r) => r.s > 0)
    .sort((a, b) => b.s - a.s || a.i - b.i)
    .slice(0, limit)
    .map((r) => r.p);
}

export const SUGGESTION_LIMIT = 50;

/**
 * What a product picker lists: the exact product (the back end's, else the
 * exact code lookup), then the ranked matches, then every other product, each once.
 */
export function suggestionList<P extends PickerProduct>(
  query: string,
  list: readonly P[],
  exact: P | null | undefined,
  limit = SUGGESTION_LIMIT,
): P[] {
  const first = exact ?? (query.trim() !== '' ? exactCodeLookup(list, query) : null);
  return distinctProducts(first ? [first] : [], rankProducts(query, list), list).slice(0, limit);
}
