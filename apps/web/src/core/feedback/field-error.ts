// The message of a form field from a failed save's `fields`.
import { ApiError } from '@/lib/api/api-error';
import { INVALID_VALUE_AR } from './strings';

const ARABIC = /[\u0600-\u06FF]/;

/**
 * The first entry whose path is the field or lies under it (`lines` matches
 * `lines.0` and `lines[0].quantity`); a message without Arabic letters is
 * replaced by a fixed Arabic one.
 */
export function fieldError(
  source: ApiError | Readonly<Record<string, unknown>> | null | undefined,
  name: string,
): string | undefined {
  const fields = source instanceof ApiError ? source.fields : source;
  if (!fields) return undefined;
  for (const key of Object.keys(fields)) {
    if (key === name || key.startsWith(`${name}.`) || key.startsWith(`${name}[`)) {
      const message = fields[key];
      return typeof message === 'string' && ARABIC.test(message) ? message : INVALID_VALUE_AR;
    }
  }
  return undefined;
}
