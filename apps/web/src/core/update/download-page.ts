// Where the user can download the program by hand: the way out of every
// update failure.
import { config } from '@/lib/core/config';

/** The build setting "download_page" as shipped in config/settings.json. */
export const DEFAULT_DOWNLOAD_PAGE = 'https://qalamor.app/download';

/** The URL when it parses and uses https, else null. */
export function httpsUrl(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  try {
    const url = new URL(value);
    return url.protocol === 'https:' && url.host !== '' ? url.href : null;
  } catch {
    return null;
  }
}

/** The configured download page (when the build carries one), else the default. */
export function downloadPage(): string {
  const configured = (config as { downloadPage?: unknown }).downloadPage;
  return httpsUrl(configured) ?? DEFAULT_DOWNLOAD_PAGE;
}

/** The address as shown in texts: without the scheme or a lone trailing slash. */
export function addressOf(url: string): string {
  return url.replace(/^[a-z][a-z0-9+.-]*:\/\//i, '').replace(/\/$/, '');
}
