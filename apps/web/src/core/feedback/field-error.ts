// The message of a form field from a failed save's `fields`.
import { ApiError } from '@/lib/api/api-error';
import { INVALID_VALUE_AR } from './strings';

const ARABIC = /[\u0600-\u06FF]/;

type FieldSource = ApiError | Readonly<Record<string, unknown>> | null | undefined;

const fieldsOf = (source: FieldSource) => (source instanceof ApiError ? source.fields : source);

// A message without Arabic letters is replaced by a fixed Arabic one.
const shownMessage = (message: unknown): string => (typeof message === 'string' && ARABIC.test(message) ? message : INVALID_VALUE_AR);

/**
 * The first entry whose path is the field or lies under it (`lines` matches
 * `lines.0` and `lines[0].quantity`); a message without Arabic letters is
 * replaced by a fixed Arabic one.
 */
export function fieldError(source: FieldSource, name: string): string | undefined {
  const fields = fieldsOf(source);
  if (!fields) return undefined;
  for (const key of Object.keys(fields)) {
    if (key === name || key.startsWith(`${name}.`) || key.startsWith(`${name}[`)) return shownMessage(fields[key]);
  }
  return undefined;
}

/**
 * The entries of a list field (`lines[2].quantity`, `lines.2.discount.value`)
 * by the key of the item at that place and the name under it ("" for the item
 * itself); the first entry per name is kept. `keys` are the items in the order
 * they were sent.
 */
export function indexedFieldErrors(source: FieldSource, name: string, keys: readonly string[]): Record<string, Record<string, string>> {
  const out: Record<string, Record<string, string>> = {};
  const fields = fieldsOf(source);
  if (!fields) return out;
  for (const path of Object.keys(fields)) {
    if (!path.startsWith(name)) continue;
    const place = /^(?:\[(\d{1,6})\]|\.(\d{1,6}))(?:\.([A-Za-z_]\w*))?/.exec(path.slice(name.length));
    if (!place) continue;
    const key = keys[Number(place[1] ?? place[2])];
    if (key === undefined) continue;
    const item = (out[key] ??= {});
    item[place[3] ?? ''] ??= shownMessage(fields[path]);
  }
  return out;
}
