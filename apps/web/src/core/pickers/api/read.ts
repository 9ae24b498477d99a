// Small readers shared by this folder's answer readers: a field renamed on the
// back end is a one-line change in the reader that reads it.
import { finiteOrNull, isRecord } from '@/lib/money';

export { finiteOrNull, isRecord };

/** An id as text: ids may come as numbers; anything else is none. */
export function idOf(value: unknown): string | null {
  if (typeof value === 'string' && value !== '') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return null;
}

export function textOf(value: unknown): string | null {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return null;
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
