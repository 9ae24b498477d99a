// Which pictures may become data URLs in a document. The type is decided
// from the bytes against a fixed list, never copied from a remote header.
import { bytesToBase64 } from './base64';

export type ImageType = 'image/png' | 'image/jpeg' | 'image/webp' | 'image/gif' | 'image/svg+xml';

/** The raster types a company logo may have. */
export const LOGO_TYPES: readonly ImageType[] = ['image/png', 'image/jpeg', 'image/webp', 'image/gif'];

function startsWith(bytes: Uint8Array, sig: readonly number[], at = 0): boolean {
  return sig.every((b, i) => bytes[at + i] === b);
}

/** The raster type of the bytes by their signature; null for anything else. */
export function sniffRaster(bytes: Uint8Array): ImageType | null {
  if (startsWith(bytes, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return 'image/png';
  if (startsWith(bytes, [0xff, 0xd8, 0xff])) return 'image/jpeg';
  if (startsWith(bytes, [0x47, 0x49, 0x46, 0x38])) return 'image/gif';
  if (startsWith(bytes, [0x52, 0x49, 0x46, 0x46]) && startsWith(bytes, [0x57, 0x45, 0x42, 0x50], 8)) return 'image/webp';
  return null;
}

/** The media type of a reply header, lower-cased and without parameters. */
export function mediaType(header: string | null | undefined): string {
  return (header ?? '').split(';')[0]!.trim().toLowerCase();
}

const DATA_URL = /^data:([a-z]+\/[a-z0-9.+-]+);base64,([A-Za-z0-9+/]+={0,2})$/i;

/** A data URL of an allowed type and plain base64, rebuilt from its parts; null otherwise. */
export function cleanDataUrl(url: string, allowed: readonly ImageType[]): string | null {
  const match = DATA_URL.exec(url.trim());
  if (!match) return null;
  const type = match[1]!.toLowerCase() as ImageType;
  if (!allowed.includes(type)) return null;
  return `data:${type};base64,${match[2]}`;
}

export function dataUrlOf(type: ImageType, bytes: Uint8Array): string {
  return `data:${type};base64,${bytesToBase64(bytes)}`;
}
