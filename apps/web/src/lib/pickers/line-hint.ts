// "هل تقصد …؟" under a free-text line whose description names a product.
import { matchDescription } from './description-match';
import { longestWord } from './normalise';
import { distinctProducts, tracksStock, type PickerProduct } from './product';

export interface HintLine {
  product_id?: string | null;
  manual?: boolean;
  description?: string | null;
}

/** A line is checked only without a product, not marked manual, with at least 2 characters of description. */
export function lineWantsHint(line: HintLine): boolean {
  return !line.product_id && line.manual !== true && (line.description ?? '').trim().length >= 2;
}

/** The word a line's products are looked up by, or null when the line is not checked. */
export function hintSearchWord(line: HintLine): string | null {
  return lineWantsHint(line) ? longestWord(line.description) : null;
}

/** The distinct search words of all lines, in line order. */
export function hintSearchWords(lines: readonly HintLine[]): string[] {
  const out = new Set<string>();
  for (const line of lines) {
    const word = hintSearchWord(line);
    if (word !== null) out.add(word);
  }
  return [...out];
}

/** A line's candidates: the seed products, then those found for its word, each once. */
export function hintCandidates<P extends PickerProduct>(seed: readonly P[], found: readonly P[] | undefined): P[] {
  return distinctProducts(seed, found ?? []);
}

/**
 * The product a line's description names, or null. Only worth asking when the
 * candidates hold stock-tracking goods, since the hint exists so that stock is not missed.
 */
export function lineHint<P extends PickerProduct>(line: HintLine, candidates: readonly P[]): P | null {
  if (!lineWantsHint(line) || !candidates.some(tracksStock)) return null;
  return matchDescription(line.description ?? '', candidates)?.product ?? null;
}
