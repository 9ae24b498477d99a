// Reading what a user types into a money or quantity field.
import { asciiDigits } from '@/lib/text/arabic';
import { round3, roundHalfUp } from './round';
import * as S from './strings';

// Arabic comma and Arabic decimal separator
const DECIMAL_SIGNS = /[\u060C\u066B]/g;
// Thousands commas (Latin and Arabic), any white space, and the direction marks
// a pasted figure often carries (LRM, RLM, ALM, embeddings, isolates).
const DROPPED = /[,\u066C\s\u200E\u200F\u061C\u202A-\u202E\u2066-\u2069]/g;
const MINUS_SIGNS = /^[-\u2212]/;
const PLAIN_NUMBER = /^-?(\d+\.?\d*|\.\d+)$/;

export { asciiDigits };

export interface EntryBounds {
  min?: number;
  max?: number;
  /** Decimal places the field keeps; a text with more is refused, so what is kept is what is shown. */
  decimals?: number;
}

/** value null when refused or empty; a clamped value comes with its message. */
export interface EntryResult {
  value: number | null;
  message: string | null;
}

// Places after the point that carry a digit other than a trailing zero ("1.2340" has three).
function decimalPlaces(clean: string): number {
  const point = clean.indexOf('.');
  return point < 0 ? 0 : clean.slice(point + 1).replace(/0+$/, '').length;
}

/** Decimal places a field keeps: "trim" (quantities, percentages) keeps three, like money. */
export function entryDecimals(decimals: number | 'trim'): number {
  return decimals === 'trim' ? 3 : decimals;
}

/**
 * Reads a typed number: Arabic digits, "،" or "٫" for the decimal point,
 * thousands signs, spaces and direction marks dropped. Anything else, or more
 * than one decimal sign, is refused rather than guessed.
 */
export function parseNumberEntry(text: string, bounds: EntryBounds = {}): EntryResult {
  const clean = asciiDigits(String(text ?? ''))
    .replace(DECIMAL_SIGNS, '.')
    .replace(DROPPED, '')
    .replace(MINUS_SIGNS, '-');
  // Nothing yet, or only the start of a number being typed.
  if (clean === '' || clean === '-' || clean === '.' || clean === '-.') return { value: null, message: null };
  if (!PLAIN_NUMBER.test(clean)) return { value: null, message: S.ENTRY_NUMBERS_ONLY };
  const value = Number(clean);
  if (!Number.isFinite(value)) return { value: null, message: S.ENTRY_NUMBERS_ONLY };
  const { min, max, decimals } = bounds;
  if (decimals !== undefined && decimalPlaces(clean) > decimals) return { value: null, message: S.entryDecimalsText(decimals) };
  if (min !== undefined && value < min) {
    return { value: min, message: min === 0 ? S.ENTRY_NOT_NEGATIVE : S.ENTRY_MIN_PREFIX + String(min) };
  }
  if (max !== undefined && value > max) return { value: max, message: S.ENTRY_MAX_PREFIX + String(max) };
  return { value: value === 0 ? 0 : value, message: null };
}

/**
 * The field's text after leaving it: money with a fixed number of decimals
 * (3 by default), quantities (decimals "trim") without trailing zeros. Plain
 * ASCII, so it reads back through parseNumberEntry.
 */
export function numberEntryText(value: number | '' | null | undefined, decimals: number | 'trim' = 3): string {
  if (value === '' || value === null || value === undefined || !Number.isFinite(value)) return '';
  if (decimals === 'trim') return String(round3(value));
  return roundHalfUp(value, decimals).toFixed(decimals);
}
