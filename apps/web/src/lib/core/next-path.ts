// The return path carried by `?next=` after signing in. The value comes from
// the URL, so anyone can craft it: only a path of this app is kept, anything
// else becomes "/". Pure apart from the default base (the current location).

const FALLBACK = '/';
const MAX_DECODE_ROUNDS = 8;

/** Control, space and invisible characters refused anywhere in the raw value. */
function isRefusedRaw(code: number): boolean {
  return (
    code <= 32 ||
    (code >= 127 && code <= 160) ||
    code === 92 ||
    code === 5760 ||
    code === 6158 ||
    (code >= 8192 && code <= 8207) ||
    (code >= 8232 && code <= 8239) ||
    (code >= 8287 && code <= 8292) ||
    code === 12288 ||
    code === 65279
  );
}

/** Characters refused in a percent-decoded form of the path. */
function isRefusedDecoded(code: number): boolean {
  return code <= 31 || (code >= 127 && code <= 159) || code === 92;
}

function hasCode(text: string, refused: (code: number) => boolean): boolean {
  for (let i = 0; i < text.length; i++) {
    if (refused(text.charCodeAt(i))) return true;
  }
  return false;
}

function decodeOnce(text: string): string | null {
  try {
    return decodeURIComponent(text);
  } catch {
    // A malformed escape or an escaped lone surrogate: refused, not thrown.
    return null;
  }
}

/** Steps 1 to 3: the checks on the text itself. */
function passesTextChecks(value: string): boolean {
  if (value.length === 0 || value[0] !== '/' || value[1] === '/') return false;
  if (hasCode(value, isRefusedRaw)) return false;

  const cut = value.search(/[?#]/);
  let form = cut === -1 ? value : value.slice(0, cut);
  for (let rounds = 0; ; rounds++) {
    const decoded = decodeOnce(form);
    if (decoded === null) return false;
    if (decoded === form) return true;
    // Only a bounded number of further rounds: "%25" nested deeper is refused.
    if (rounds >= MAX_DECODE_ROUNDS) return false;
    if (hasCode(decoded, isRefusedDecoded) || decoded.startsWith('//')) return false;
    form = decoded;
  }
}

function parse(value: string, base?: string | URL): URL | null {
  try {
    return new URL(value, base);
  } catch {
    return null;
  }
}

function currentPlace(): string {
  return typeof window === 'undefined' ? 'http://localhost/' : window.location.href;
}

/**
 * The path to return to after signing in: `value` itself (rebuilt as path,
 * search and fragment) when it is a path of this app, else "/".
 * `base` is the current location; its origin is the only one accepted.
 */
export function safeNextPath(value: unknown, base: string = currentPlace()): string {
  if (typeof value !== 'string' || !passesTextChecks(value)) return FALLBACK;

  const here = parse(base);
  if (!here) return FALLBACK;
  const resolved = parse(value, here);
  // Protocol and host are compared instead of `origin`: a custom scheme such
  // as the host's has an opaque origin ("null") in the URL parser.
  if (!resolved || resolved.protocol !== here.protocol || resolved.host !== here.host) return FALLBACK;
  if (resolved.origin !== here.origin) return FALLBACK;

  const rebuilt = resolved.pathname + resolved.search + resolved.hash;
  return passesTextChecks(rebuilt) ? rebuilt : FALLBACK;
}

/** The `/signin` address that returns to `pathAndSearch` once signed in. */
export function signInPathFor(pathAndSearch: string): string {
  return `/signin?next=${encodeURIComponent(pathAndSearch)}`;
}
