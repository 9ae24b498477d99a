// The two normalisers of the pickers and the word-set similarity built on them.
import { asciiDigits } from '@/lib/money';
import { normalizeArabic } from '@/lib/text/arabic';

// normalizeArabic unifies أ إ آ; the pickers also take the wasla alef.
const ALEF_WASLA = /\u0671/g;
// Everything but a-z, 0-9 and the Arabic letters U+0621..U+064A separates words.
const SEPARATORS = /[^a-z0-9\u0621-\u064A]+/g;
const CODE_BREAKS = /[\r\n\t]/g;

/** Names and queries: Arabic normalisation, one space between words, trimmed. */
export function pickerText(text: string | null | undefined): string {
  return normalizeArabic(text ?? '')
    .replace(ALEF_WASLA, 'ا')
    .replace(SEPARATORS, ' ')
    .trim();
}

/** Codes and barcodes: ASCII digits, no line breaks or tabs, trimmed, lower-case. */
export function codeText(text: string | null | undefined): string {
  return asciiDigits(text ?? '')
    .replace(CODE_BREAKS, '')
    .trim()
    .toLowerCase();
}

function words(text: string | null | undefined): string[] {
  return pickerText(text)
    .split(' ')
    .filter((w) => w.length > 1);
}

/** The distinct words of a text longer than one character. */
export function wordSet(text: string | null | undefined): Set<string> {
  return new Set(words(text));
}

/** 2 × common words / (words of a + words of b); 0 when either has none. */
export function similarity(a: string | null | undefined, b: string | null | undefined): number {
  return setSimilarity(wordSet(a), wordSet(b));
}

/** The similarity of two word sets already made. */
export function setSimilarity(a: ReadonlySet<string>, b: ReadonlySet<string>): number {
  if (a.size === 0 || b.size === 0) return 0;
  let common = 0;
  for (const w of a) if (b.has(w)) common++;
  return (2 * common) / (a.size + b.size);
}

/** The longest word longer than one character (the first of equal length), or null. */
export function longestWord(text: string | null | undefined): string | null {
  let best: string | null = null;
  for (const w of words(text)) if (best === null || w.length > best.length) best = w;
  return best;
}
