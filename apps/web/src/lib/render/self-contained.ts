// Makes a document self-contained: its fonts and pictures inlined as data
// URLs, so it prints under a policy that loads nothing from outside.
import { bytesToBase64 } from '@/lib/images/base64';
import { FONT_INLINE_WAIT_MS, IMAGE_INLINE_MAX_BYTES, IMAGE_INLINE_WAIT_MS } from './constants';
import { dataUrlOf, mediaType, type ImageType } from '@/lib/images/image-types';

export interface SelfContainedOptions {
  fetch?: typeof fetch;
  fontWaitMs?: number;
  imageWaitMs?: number;
  /** Told when the fonts were not inlined in time and the document goes without them. */
  onFontsGaveUp?: () => void;
}

const FONT_FACE = /@font-face\s*\{[^}]*\}/g;
const FONT_URL = /url\(\s*(['"]?)([^'")]+)\1\s*\)(\s*format\([^)]*\))?/;

// Inlined font files by URL for the life of the UI; a failed file is remembered as null.
const fontCache = new Map<string, Promise<string | null>>();

export function resetInlineCaches(): void {
  fontCache.clear();
}

async function fetchBytes(doFetch: typeof fetch, url: string, signal?: AbortSignal): Promise<Response | null> {
  try {
    const res = await doFetch(url, { credentials: 'omit', signal });
    return res.ok ? res : null;
  } catch {
    return null;
  }
}

const WOFF2_SIGNATURE = [0x77, 0x4f, 0x46, 0x32]; // "wOF2"

function isWoff2(bytes: Uint8Array): boolean {
  return WOFF2_SIGNATURE.every((b, i) => bytes[i] === b);
}

function fontData(doFetch: typeof fetch, url: string): Promise<string | null> {
  let cached = fontCache.get(url);
  if (!cached) {
    cached = fetchBytes(doFetch, url).then(async (res) => {
      if (!res) return null;
      try {
        const bytes = new Uint8Array(await res.arrayBuffer());
        // Only a real woff2 file: a server that answers a missing file with its
        // index page must not have that page inlined as a font.
        return isWoff2(bytes) ? `data:font/woff2;base64,${bytesToBase64(bytes)}` : null;
      } catch {
        return null;
      }
    });
    fontCache.set(url, cached);
  }
  return cached;
}

function timeout<T>(ms: number, value: T): { promise: Promise<T>; cancel: () => void } {
  let handle: ReturnType<typeof setTimeout> | undefined;
  const promise = new Promise<T>((done) => {
    handle = setTimeout(() => done(value), ms);
  });
  return { promise, cancel: () => clearTimeout(handle) };
}

const GAVE_UP = Symbol('gave up');

async function inlineFonts(html: string, options: SelfContainedOptions): Promise<string> {
  if (!html.includes('@font-face')) return html;
  const doFetch = options.fetch ?? fetch;
  const blocks = html.match(FONT_FACE) ?? [];
  const stripped = html.replace(FONT_FACE, '');
  const work = Promise.all(
    blocks.map(async (block) => {
      const url = FONT_URL.exec(block)?.[2];
      // Latin-extended faces are left out: documents do not need them and they only add weight.
      if (!url || url.includes('latin-ext')) return null;
      if (url.startsWith('data:')) return block;
      const data = await fontData(doFetch, url);
      return data ? block.replace(FONT_URL, `url(${data}) format('woff2')`) : null;
    }),
  );
  const wait = timeout(options.fontWaitMs ?? FONT_INLINE_WAIT_MS, GAVE_UP);
  const inlined = await Promise.race([work, wait.promise]);
  wait.cancel();
  if (inlined === GAVE_UP) {
    options.onFontsGaveUp?.();
    return stripped;
  }
  const rules = inlined.filter((b): b is string => b !== null);
  if (rules.length === 0) return stripped;
  const style = `<style>${rules.join('\n')}</style>`;
  return stripped.includes('</head>') ? stripped.replace('</head>', `${style}</head>`) : style + stripped;
}

const IMAGE_TYPES: Readonly<Record<string, ImageType>> = {
  'image/png': 'image/png',
  'image/jpeg': 'image/jpeg',
  'image/jpg': 'image/jpeg',
  'image/gif': 'image/gif',
  'image/webp': 'image/webp',
  'image/svg+xml': 'image/svg+xml',
};

const IMG_TAG = /<img\b[^>]*>/gi;
const SRC_ATTR = /(\ssrc\s*=\s*)("([^"]*)"|'([^']*)'|([^\s>]+))/i;

function decodeEntities(text: string): string {
  return text
    .replace(/&#x([0-9a-f]+);/gi, (_, hex: string) => String.fromCodePoint(parseInt(hex, 16)))
    .replace(/&#([0-9]+);/g, (_, dec: string) => String.fromCodePoint(Number(dec)))
    .replace(/&quot;/g, '"')
    .replace(/&#39;|&apos;/g, "'")
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&amp;/g, '&');
}

/** Absolute http(s), protocol-relative and root-relative addresses are remote; data URLs and the rest are left. */
function isRemote(src: string): boolean {
  return /^https?:\/\//i.test(src) || src.startsWith('//') || (src.startsWith('/') && !src.startsWith('//'));
}

async function imageData(doFetch: typeof fetch, src: string, waitMs: number): Promise<string | null> {
  const controller = new AbortController();
  const handle = setTimeout(() => controller.abort(), waitMs);
  try {
    const res = await fetchBytes(doFetch, src, controller.signal);
    if (!res) return null;
    const type = IMAGE_TYPES[mediaType(res.headers.get('content-type'))];
    if (!type) return null;
    const bytes = new Uint8Array(await res.arrayBuffer());
    return bytes.length <= IMAGE_INLINE_MAX_BYTES ? dataUrlOf(type, bytes) : null;
  } catch {
    return null;
  } finally {
    clearTimeout(handle);
  }
}

async function inlineImages(html: string, options: SelfContainedOptions): Promise<string> {
  const doFetch = options.fetch ?? fetch;
  const waitMs = options.imageWaitMs ?? IMAGE_INLINE_WAIT_MS;
  const tags = [...new Set(html.match(IMG_TAG) ?? [])];
  const replaced = new Map<string, string>();
  await Promise.all(
    tags.map(async (tag) => {
      const m = SRC_ATTR.exec(tag);
      if (!m) return;
      const src = decodeEntities((m[3] ?? m[4] ?? m[5] ?? '').trim());
      if (!isRemote(src)) return;
      const data = await imageData(doFetch, src, waitMs);
      replaced.set(tag, tag.replace(SRC_ATTR, `$1"${data ?? ''}"`));
    }),
  );
  return replaced.size === 0 ? html : html.replace(IMG_TAG, (tag) => replaced.get(tag) ?? tag);
}

/** The document with its fonts and pictures inlined; nothing in it loads from outside. */
export async function selfContained(html: string, options: SelfContainedOptions = {}): Promise<string> {
  return inlineImages(await inlineFonts(html, options), options);
}
