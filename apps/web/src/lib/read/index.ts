// The readers every answer decoder uses: the back end may leave a field out,
// send a number as text or send null, and none of that may throw. A decoder
// reads each field through one of these, so a renamed field is a one-line
// change where it is read.
import { finiteOrNull } from '../money/round';
import { isRecord } from '../money/lines';

export { finiteOrNull, isRecord };

export type Rec = Record<string, unknown>;

/** The object itself, or an empty one for anything else. */
export function rec(value: unknown): Rec {
  return isRecord(value) ? value : {};
}

/** An id as text: ids may come as numbers; anything else is none. */
export function idOf(value: unknown): string | null {
  if (typeof value === 'string' && value !== '') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return null;
}

/** Non-blank text, trimmed; numbers as text; anything else null. */
export function textOf(value: unknown): string | null {
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  if (typeof value !== 'string') return null;
  const t = value.trim();
  return t === '' ? null : t;
}

/** Text exactly as sent (blank kept); numbers as text; anything else null. */
export function stringOf(value: unknown): string | null {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return null;
}

/** The first of the values that reads as text. */
export function firstTextOf(...values: unknown[]): string | null {
  for (const value of values) {
    const text = textOf(value);
    if (text !== null) return text;
  }
  return null;
}

/** A number, also from numeric text; anything else null. */
export function numOf(value: unknown): number | null {
  return finiteOrNull(value);
}

/** The objects of an array; none for anything else. */
export function listOf(value: unknown): Rec[] {
  return Array.isArray(value) ? value.filter(isRecord) : [];
}

/** The rows of a list answer (`data`), or none. */
export function rowsOf(answer: unknown): unknown[] {
  return isRecord(answer) && Array.isArray(answer.data) ? answer.data : [];
}

export function nextCursorOf(answer: unknown): string | null {
  return isRecord(answer) && typeof answer.next_cursor === 'string' && answer.next_cursor !== '' ? answer.next_cursor : null;
}

/** Rows through a reader, unreadable rows dropped. */
export function readRows<T>(answer: unknown, read: (raw: unknown) => T | null): T[] {
  const out: T[] = [];
  for (const raw of rowsOf(answer)) {
    const row = read(raw);
    if (row !== null) out.push(row);
  }
  return out;
}

/** A number where there is one, else `fallback`. */
export function numOr(value: unknown, fallback = 0): number {
  return numOf(value) ?? fallback;
}

/** Trimmed text where there is some, else `fallback`. */
export function textOr(value: unknown, fallback = ''): string {
  return textOf(value) ?? fallback;
}

/** The objects of an array; undefined when the value is not an array (left out, not empty). */
export function listOrNone(value: unknown): Rec[] | undefined {
  return Array.isArray(value) ? listOf(value) : undefined;
}

/**
 * The names of `known` a list of texts holds (an answer's `actions`); unknown names are
 * ignored. Null when the value is no list: nothing was said, so nothing is offered.
 */
export function namesIn<N extends string>(value: unknown, known: readonly N[]): ReadonlySet<N> | null {
  if (!Array.isArray(value)) return null;
  return new Set(value.filter((n): n is N => typeof n === 'string' && (known as readonly string[]).includes(n)));
}
