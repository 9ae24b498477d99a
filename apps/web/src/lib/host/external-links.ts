// The main view never leaves the app: links to the outside world are handed
// to the host, which opens them in the system browser (or refuses them).
import { invoke } from './bridge';
import { OPEN_FAILED_AR } from './strings';
import { hostToast } from './toast-seam';

/** Schemes that the host may open. */
export const OPENED_SCHEMES: ReadonlySet<string> = new Set(['https:', 'mailto:', 'tel:']);
/** Schemes that a link or window.open leaves alone entirely. */
export const IGNORED_SCHEMES: ReadonlySet<string> = new Set(['blob:', 'data:', 'javascript:']);

type Place = Pick<Location, 'protocol' | 'host' | 'href'>;

export function isSameApp(url: URL, location: Place = window.location): boolean {
  return url.protocol === location.protocol && url.host === location.host;
}

function parse(raw: string, base: string): URL | null {
  try {
    return new URL(raw, base);
  } catch {
    return null;
  }
}

function errorText(e: unknown): string {
  if (typeof e === 'string') return e;
  if (e instanceof Error) return e.message;
  if (typeof e === 'object' && e !== null) {
    const { code, detail } = e as { code?: unknown; detail?: unknown };
    return [code, detail].filter((part) => typeof part === 'string').join(': ');
  }
  return String(e);
}

/**
 * Asks the host to open a URL outside the app. False when the URL is not of
 * an opened scheme (the host is not asked) or the host did not open it; a
 * failure is toasted unless the user declined the host's confirmation.
 */
export async function openExternal(url: string): Promise<boolean> {
  const resolved = parse(url, window.location.href);
  if (!resolved || !OPENED_SCHEMES.has(resolved.protocol)) return false;
  try {
    await invoke('open_external', { url: resolved.href });
    return true;
  } catch (e) {
    if (!errorText(e).includes('cancelled')) {
      console.warn('open_external failed', e);
      hostToast({ tone: 'error', message: OPEN_FAILED_AR });
    }
    return false;
  }
}

/** Same-app URLs go through window.location's assign or replace; others open outside. */
export function followUrl(
  url: string,
  method: 'assign' | 'replace' = 'assign',
  location: Pick<Location, 'protocol' | 'host' | 'href' | 'assign' | 'replace'> = window.location,
): void {
  const resolved = parse(url, location.href);
  if (!resolved) return;
  if (isSameApp(resolved, location)) {
    location[method](resolved.href);
    return;
  }
  void openExternal(resolved.href);
}

function freshKey(): string {
  return Math.random().toString(36).slice(2, 10);
}

/**
 * Moves to a same-app URL in this window the way the router's own history
 * does: a new entry with a fresh key and the next index, then a popstate so
 * the router reads it.
 */
function navigateInApp(url: URL): void {
  const current: unknown = window.history.state;
  const index =
    typeof current === 'object' && current !== null && typeof (current as { idx?: unknown }).idx === 'number'
      ? (current as { idx: number }).idx
      : 0;
  const state = { usr: null, key: freshKey(), idx: index + 1 };
  window.history.pushState(state, '', url.href);
  window.dispatchEvent(new PopStateEvent('popstate', { state }));
}

function opensElsewhere(event: MouseEvent, anchor: Element): boolean {
  const target = anchor.getAttribute('target') ?? '';
  return event.button === 1 || event.ctrlKey || event.metaKey || event.shiftKey || (target !== '' && target !== '_self');
}

// Browsers send "click" for the primary button and "auxclick" for the others;
// each listener takes only its own button so that no click is handled twice.
function onPrimaryClick(event: MouseEvent): void {
  if (event.button === 0) onLinkClick(event);
}

function onAuxClick(event: MouseEvent): void {
  if (event.button === 1) onLinkClick(event);
}

function onLinkClick(event: MouseEvent): void {
  if (event.defaultPrevented) return;
  const start = event.target;
  if (!(start instanceof Element)) return;
  const anchor = start.closest('a');
  if (!anchor || anchor.hasAttribute('download')) return;
  const href = anchor.getAttribute('href');
  if (href === null) return;
  const url = parse(href, document.baseURI);
  if (!url || IGNORED_SCHEMES.has(url.protocol)) return;

  if (isSameApp(url)) {
    // A plain click belongs to the router; anything that would open another
    // window stays in this one instead.
    if (!opensElsewhere(event, anchor)) return;
    event.preventDefault();
    navigateInApp(url);
    return;
  }
  event.preventDefault();
  void openExternal(url.href);
}

function replacementOpen(url?: string | URL): WindowProxy | null {
  const raw = url === undefined ? '' : String(url);
  if (raw === '' || raw === 'about:blank') return null;
  const resolved = parse(raw, window.location.href);
  if (!resolved || IGNORED_SCHEMES.has(resolved.protocol)) return null;
  if (isSameApp(resolved)) navigateInApp(resolved);
  else void openExternal(resolved.href);
  return null;
}

let uninstall: (() => void) | null = null;

/**
 * Intercepts link clicks and window.open for the life of the page (installed
 * at boot inside the desktop host). Returns a function that undoes it.
 */
export function installExternalLinks(): () => void {
  if (uninstall) return uninstall;
  const originalOpen = window.open;
  document.addEventListener('click', onPrimaryClick, true);
  document.addEventListener('auxclick', onAuxClick, true);
  window.open = replacementOpen as typeof window.open;
  const undo = () => {
    if (uninstall !== undo) return;
    document.removeEventListener('click', onPrimaryClick, true);
    document.removeEventListener('auxclick', onAuxClick, true);
    window.open = originalOpen;
    uninstall = null;
  };
  uninstall = undo;
  return undo;
}
