// Ordering products for a query, and the list a picker shows. Each product's
// keys are normalised once (product-keys.ts); a keystroke only compares them.
import { exactCodeLookup } from './exact-code';
import { codeText, pickerText, setSimilarity, wordSet } from './normalise';
import { distinctUpTo, type PickerProduct } from './product';
import { prepareProducts, type ProductKeys } from './product-keys';

interface Query {
  text: string;
  code: string;
  words: ReadonlySet<string>;
}

function score(k: ProductKeys, q: Query): number {
  if (q.code !== '' && k.barcode === q.code) return 100;
  if (q.code !== '' && k.code === q.code) return 90;
  if (q.text === k.name || q.text === k.nameAr) return 80;
  let contains = false;
  for (const t of k.texts) {
    const at = t.indexOf(q.text);
    if (at === 0) return 60;
    if (at > 0) contains = true;
  }
  if (contains || (q.code !== '' && k.barcode.includes(q.code))) return 40;
  const best = Math.max(setSimilarity(q.words, k.nameWords), setSimilarity(q.words, k.nameArWords));
  return best >= 0.5 ? Math.round(best * 30) : 0;
}

/**
 * Products matching a query, best first (ties keep list order), at most
 * `limit`. An empty query gives the first `limit` products as listed.
 */
export function rankProducts<P extends PickerProduct>(query: string, list: readonly P[], limit = Infinity): P[] {
  const text = pickerText(query);
  if (text === '') return list.slice(0, limit);
  const q: Query = { text, code: codeText(query), words: wordSet(query) };
  const keys = prepareProducts(list);
  // Each hit as one number, higher score first and then list order: (100 − score) · n + index.
  const n = keys.length;
  const hits: number[] = [];
  for (let i = 0; i < n; i++) {
    const s = score(keys[i]!, q);
    if (s > 0) hits.push((100 - s) * n + i);
  }
  hits.sort((a, b) => a - b);
  const out: P[] = [];
  for (const h of hits) {
    if (out.length >= limit) break;
    out.push(list[h % n]!);
  }
  return out;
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
  // One more ranked than shown: the exact product may be among them.
  return distinctUpTo(limit, first ? [first] : [], rankProducts(query, list, limit + 1), list);
}
