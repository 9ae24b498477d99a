// Client-made record ids: a form makes one before its first save and sends the
// same one on every retry, so the back end refuses a second record.

function hex(bytes: Uint8Array): string {
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

/** A version-4 UUID from 16 random bytes (version nibble 4, variant bits 10). */
export function uuidFromBytes(bytes: Uint8Array): string {
  if (bytes.length !== 16) throw new RangeError('a UUID needs 16 bytes');
  const b = Uint8Array.from(bytes);
  b[6] = (b[6]! & 0x0f) | 0x40;
  b[8] = (b[8]! & 0x3f) | 0x80;
  const h = hex(b);
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
}

export function newId(): string {
  const c = globalThis.crypto;
  if (typeof c.randomUUID === 'function') return c.randomUUID();
  return uuidFromBytes(c.getRandomValues(new Uint8Array(16)));
}

/** True when the body has a non-empty string `id` or `request_id`. */
export function hasClientId(body: unknown): boolean {
  if (typeof body !== 'object' || body === null) return false;
  const { id, request_id: requestId } = body as { id?: unknown; request_id?: unknown };
  return (typeof id === 'string' && id !== '') || (typeof requestId === 'string' && requestId !== '');
}
