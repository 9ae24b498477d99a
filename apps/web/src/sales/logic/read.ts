// Small readers for the back end's answers: a renamed field is a one-line
// change in the reader that reads it.
import { finiteOrNull, isRecord } from '@/lib/money';

export { finiteOrNull, isRecord };

export type Rec = Record<string, unknown>;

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

/** A number, also from numeric text; anything else null. */
export function numOf(value: unknown): number | null {
  if (typeof value === 'string' && value.trim() !== '') {
    const n = Number(value);
    return Number.isFinite(n) ? n : null;
  }
  return finiteOrNull(value);
}

export function listOf(value: unknown): Rec[] {
  return Array.isArray(value) ? value.filter(isRecord) : [];
}
