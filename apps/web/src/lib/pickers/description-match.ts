// Recognising that a free-text line means an existing product.
import { codeText, pickerText, similarity } from './normalise';
import type { PickerProduct } from './product';

export type MatchedBy = 'barcode' | 'code' | 'name' | 'similar';

export interface DescriptionMatch<P> {
  product: P;
  by: MatchedBy;
}

export const SIMILAR_AT_LEAST = 0.6;
export const SIMILAR_MARGIN = 0.15;
// Similarities are ratios of small integers, but their difference is not exact: 0.6 − 0.45 gives 0.1499…
const EPSILON = 1e-9;

/**
 * The product a description names: by barcode, code or name (the first such
 * product), else the clearly most similar one (at least 0.6 and 0.15 ahead of
 * the next); null otherwise.
 */
export function matchDescription<P extends PickerProduct>(text: string, list: readonly P[]): DescriptionMatch<P> | null {
  const normal = pickerText(text);
  if (normal.length < 2) return null;
  const code = codeText(text);
  const byBarcode = code !== '' ? list.find((p) => codeText(p.barcode) === code) : undefined;
  if (byBarcode) return { product: byBarcode, by: 'barcode' };
  const byCode = code !== '' ? list.find((p) => codeText(p.code) === code) : undefined;
  if (byCode) return { product: byCode, by: 'code' };
  const byName = list.find((p) => pickerText(p.name) === normal || pickerText(p.name_ar) === normal);
  if (byName) return { product: byName, by: 'name' };

  let best: P | null = null;
  let first = 0;
  let second = 0;
  for (const p of list) {
    const s = Math.max(similarity(text, p.name), similarity(text, p.name_ar));
    if (s > first) {
      second = first;
      first = s;
      best = p;
    } else if (s > second) {
      second = s;
    }
  }
  if (best && first >= SIMILAR_AT_LEAST && first - second >= SIMILAR_MARGIN - EPSILON) {
    return { product: best, by: 'similar' };
  }
  return null;
}
