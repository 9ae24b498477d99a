// Escaping for every value that enters a document's HTML text or attributes.

const ENTITIES: Readonly<Record<string, string>> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

/** `&`, `<`, `>`, `"` and `'` as entities; null and undefined as empty text. */
export function esc(value: unknown): string {
  if (value === null || value === undefined) return '';
  return String(value).replace(/[&<>"']/g, (c) => ENTITIES[c] ?? c);
}

/** Escaped text whose line breaks become `<br>` (addresses). */
export function escLines(value: unknown): string {
  return esc(value).replace(/\r\n|\r|\n/g, '<br>');
}

/**
 * Outside text set in its own isolate whose direction follows its content, so
 * an Arabic note in an English document (or a stray bidi control) cannot
 * reorder what stands around it.
 */
export function bdi(value: unknown): string {
  const text = esc(value);
  return text === '' ? '' : `<bdi>${text}</bdi>`;
}

/** `bdi` for text whose line breaks become `<br>`. */
export function bdiLines(value: unknown): string {
  const text = escLines(value);
  return text === '' ? '' : `<bdi>${text}</bdi>`;
}

/** Every run of \ / : * ? " < > | becomes one "-", then the name is trimmed. */
export function safeFileName(name: unknown): string {
  return String(name ?? '')
    .replace(/[\\/:*?"<>|]+/g, '-')
    .trim();
}
