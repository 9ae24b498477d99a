// The company logo as a data URL, so that documents never load a remote image.
// Only the company-logo address forms are fetched; anything else prints
// without a logo.
import { config } from '@/lib/core/config';
import { cleanDataUrl, dataUrlOf, LOGO_TYPES, mediaType, sniffRaster } from './image-types';

const UUID = '[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}';
const PUBLIC_LOGO = new RegExp(`/public/logo/(${UUID})$`);
const ASSET_LOGO = new RegExp(`^/logo/(${UUID})$`);
const LEGACY_LOGO = new RegExp(`/companies/(${UUID})/`);
const VERSION = /^[0-9a-fA-F]{8}$/;

export type LogoForm = 'public' | 'asset' | 'legacy';

export interface LogoAddress {
  form: LogoForm;
  id: string;
  version: string | null;
  /** The address itself when it is an absolute http(s) URL. */
  url: string | null;
}

/** The product's own host, from the build's download page (e.g. "qalamor.app"). */
function productHost(): string {
  try {
    return new URL(config.downloadPage).hostname.replace(/^www\./, '').toLowerCase();
  } catch {
    return '';
  }
}

function onProductHost(host: string): boolean {
  const product = productHost();
  return product !== '' && (host === product || host.endsWith(`.${product}`));
}

/** Which company-logo form an address has; null for any other address. */
export function logoAddress(raw: string): LogoAddress | null {
  let parsed: URL;
  try {
    parsed = new URL(raw, 'http://relative.invalid');
  } catch {
    return null;
  }
  if (parsed.protocol !== 'http:' && parsed.protocol !== 'https:') return null;
  const absolute = parsed.hostname !== 'relative.invalid';
  const url = absolute ? parsed.href : null;
  const versionText = parsed.searchParams.get('v');
  const version = versionText !== null && VERSION.test(versionText) ? versionText : null;
  const pub = PUBLIC_LOGO.exec(parsed.pathname);
  if (pub) return { form: 'public', id: pub[1]!.toLowerCase(), version, url };
  const asset = absolute && onProductHost(parsed.hostname.toLowerCase()) ? ASSET_LOGO.exec(parsed.pathname) : null;
  if (asset) return { form: 'asset', id: asset[1]!.toLowerCase(), version: null, url };
  const legacy = absolute ? LEGACY_LOGO.exec(parsed.pathname) : null;
  if (legacy) return { form: 'legacy', id: legacy[1]!.toLowerCase(), version: null, url };
  return null;
}

export interface LogoOptions {
  fetch?: typeof fetch;
  /** The API base URL; the build's by default. */
  apiUrl?: string;
}

function publicRoute(apiUrl: string, id: string, version: string | null): string {
  return `${apiUrl}/v1/public/logo/${id}${version ? `?v=${version}` : ''}`;
}

async function fetchImage(doFetch: typeof fetch, url: string): Promise<string | null> {
  try {
    const res = await doFetch(url, { credentials: 'omit' });
    if (!res.ok || !mediaType(res.headers.get('content-type')).startsWith('image/')) return null;
    const bytes = new Uint8Array(await res.arrayBuffer());
    const type = sniffRaster(bytes);
    return type && LOGO_TYPES.includes(type) ? dataUrlOf(type, bytes) : null;
  } catch {
    return null;
  }
}

/** The logo as a data URL, or null: a data URL is kept (when it is a clean raster one); a company-logo address is fetched. */
export async function logoToDataUrl(logoUrl: unknown, options: LogoOptions = {}): Promise<string | null> {
  if (typeof logoUrl !== 'string' || logoUrl.trim() === '') return null;
  const raw = logoUrl.trim();
  if (raw.toLowerCase().startsWith('data:')) return cleanDataUrl(raw, LOGO_TYPES);
  const address = logoAddress(raw);
  if (!address) return null;
  const apiUrl = (options.apiUrl ?? config.apiUrl).replace(/\/+$/, '');
  const doFetch = options.fetch ?? fetch;
  const tries = [publicRoute(apiUrl, address.id, address.version)];
  if (address.url) tries.push(address.url);
  if (address.form === 'legacy') tries.push(publicRoute(apiUrl, address.id, null));
  for (const url of [...new Set(tries)]) {
    const data = await fetchImage(doFetch, url);
    if (data) return data;
  }
  return null;
}
