/** Values a query record may hold; null, undefined and '' are left out. */
export type QueryValue = string | number | boolean | null | undefined;
export type QueryRecord = Readonly<Record<string, QueryValue>>;

/** The record without its empty entries, in insertion order. */
export function cleanQuery(record: QueryRecord | null | undefined): Record<string, string | number | boolean> {
  const out: Record<string, string | number | boolean> = {};
  if (!record) return out;
  for (const [key, value] of Object.entries(record)) {
    if (value === null || value === undefined || value === '') continue;
    out[key] = value;
  }
  return out;
}

/** "?" and the form-encoded non-empty entries, or '' when none is left. */
export function buildQuery(record: QueryRecord | null | undefined): string {
  const params = new URLSearchParams();
  for (const [key, value] of Object.entries(cleanQuery(record))) params.append(key, String(value));
  const encoded = params.toString();
  return encoded === '' ? '' : `?${encoded}`;
}
