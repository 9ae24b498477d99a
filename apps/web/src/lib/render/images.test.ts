// The logo and the inlining of fonts and pictures, against a stubbed fetch.
import { describe, expect, it, vi } from 'vitest';
import { logoAddress, logoToDataUrl } from '@/lib/images/logo';
import { qrBase64 } from '@/lib/images/qr';
import { fontFaceCss } from './fonts';
import { resetInlineCaches, selfContained } from './self-contained';

const ID = '5b0e7c1e-8a51-4f0c-9a3e-2d6f1b7c9e40';
const PNG: Uint8Array<ArrayBuffer> = Uint8Array.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]);
const API = 'https://api.test';

type Reply = { status?: number; type?: string; body?: Uint8Array<ArrayBuffer> | string };

function fakeFetch(replies: Record<string, Reply>) {
  return vi.fn(async (url: string) => {
    const r = replies[url];
    if (!r) return new Response('missing', { status: 404, headers: { 'content-type': 'text/plain' } });
    return new Response(r.body ?? PNG, { status: r.status ?? 200, headers: { 'content-type': r.type ?? 'image/png' } });
  }) as unknown as typeof fetch & { mock: { calls: unknown[][] } };
}

describe('logoToDataUrl', () => {
  it.each<[string, string, string | null]>([
    ['a clean data URL is rebuilt', ' data:IMAGE/PNG;base64,iVBORw0KGgo= ', 'data:image/png;base64,iVBORw0KGgo='],
    ['an SVG data URL is refused', 'data:image/svg+xml;base64,PHN2Zz4=', null],
    ['a data URL with markup after it is refused', 'data:image/png;base64,iVBO"><script>', null],
    ['an HTML data URL is refused', 'data:text/html;base64,PGI+', null],
  ])('%s', async (_name, url, want) => {
    const doFetch = fakeFetch({});
    expect(await logoToDataUrl(url, { fetch: doFetch, apiUrl: API })).toBe(want);
    expect(doFetch).not.toHaveBeenCalled();
  });

  it.each([
    'https://elsewhere.example/logo.png',
    'javascript:alert(1)',
    `ftp://x/public/logo/${ID}`,
    `https://cdn.other.example/logo/${ID}`,
  ])('does not fetch an address of no company-logo form: %s', async (url) => {
    const doFetch = fakeFetch({});
    expect(await logoToDataUrl(url, { fetch: doFetch, apiUrl: API })).toBeNull();
    expect(doFetch).not.toHaveBeenCalled();
  });

  it.each<[string, string, Record<string, Reply>, string[], boolean]>([
    [
      'the public route with its version',
      `/v1/public/logo/${ID}?v=0a1b2c3d`,
      { [`${API}/v1/public/logo/${ID}?v=0a1b2c3d`]: {} },
      [`${API}/v1/public/logo/${ID}?v=0a1b2c3d`],
      true,
    ],
    [
      'then the legacy address itself, then the route without version',
      `https://store.example/companies/${ID}/logo.png`,
      { [`${API}/v1/public/logo/${ID}`]: {} },
      [`${API}/v1/public/logo/${ID}`],
      true,
    ],
    [
      'an HTML answer gives no logo',
      `/v1/public/logo/${ID}`,
      { [`${API}/v1/public/logo/${ID}`]: { type: 'text/html', body: '<html>' } },
      [`${API}/v1/public/logo/${ID}`],
      false,
    ],
    [
      'an image type whose bytes are not an image gives no logo',
      `/v1/public/logo/${ID}`,
      { [`${API}/v1/public/logo/${ID}`]: { type: 'image/png', body: '<svg onload=x>' } },
      [`${API}/v1/public/logo/${ID}`],
      false,
    ],
  ])('%s', async (_name, url, replies, firstCalls, found) => {
    const doFetch = fakeFetch(replies);
    const logo = await logoToDataUrl(url, { fetch: doFetch, apiUrl: API });
    expect(logo).toBe(found ? `data:image/png;base64,${btoa(String.fromCharCode(...PNG))}` : null);
    expect(doFetch.mock.calls[0]?.[0]).toBe(firstCalls[0]);
    for (const call of doFetch.mock.calls) expect(call[1]).toEqual({ credentials: 'omit' });
  });

  it('tries the legacy address before the route without version', async () => {
    const url = `https://store.example/companies/${ID}/logo.png`;
    const doFetch = fakeFetch({});
    await logoToDataUrl(url, { fetch: doFetch, apiUrl: API });
    expect(doFetch.mock.calls.map((c) => c[0])).toEqual([`${API}/v1/public/logo/${ID}`, url]);
  });

  it('reads the forms of an address', () => {
    expect(logoAddress(`https://api.test/v1/public/logo/${ID.toUpperCase()}?v=zzzzzzzz`)).toMatchObject({
      form: 'public',
      id: ID,
      version: null,
    });
    expect(logoAddress(`https://assets.qalamor.app/logo/${ID}`)).toMatchObject({ form: 'asset', id: ID });
  });
});

describe('selfContained', () => {
  const font = (url: string, weight = 400) =>
    `@font-face{font-family:'Cairo';font-weight:${weight};src:url(${url}) format('woff2');unicode-range:U+0600-06FF}`;
  const doc = (css: string, body = '') => `<html><head><style>${css}</style></head><body>${body}</body></html>`;

  it('inlines fonts, leaves out latin-ext and failed files, and removes the remote rules', async () => {
    resetInlineCaches();
    const doFetch = fakeFetch({
      'http://ui.test/fonts/cairo-400-arabic.woff2': { type: 'font/woff2', body: 'wOF2AB' },
      // A server that answers a missing file with its index page.
      'http://ui.test/fonts/cairo-700-arabic.woff2': { type: 'text/html', body: '<!doctype html>' },
    });
    const out = await selfContained(
      doc(
        [
          font('http://ui.test/fonts/cairo-400-arabic.woff2'),
          font('http://ui.test/fonts/cairo-400-latin-ext.woff2'),
          font('http://ui.test/fonts/cairo-700-arabic.woff2', 700),
        ].join('') + 'body{color:red}',
      ),
      { fetch: doFetch },
    );
    expect(out).not.toContain('http://ui.test');
    expect(out.match(/@font-face/g)).toHaveLength(1);
    expect(out).toContain(`url(data:font/woff2;base64,${btoa('wOF2AB')}) format('woff2')`);
    expect(out).toContain('body{color:red}');
    expect(doFetch.mock.calls.map((c) => c[0])).not.toContain('http://ui.test/fonts/cairo-400-latin-ext.woff2');
  });

  it("inlines the UI's variable face of a document in Noto Sans Arabic once per subset", async () => {
    resetInlineCaches();
    const doFetch = fakeFetch({
      'http://ui.test/fonts/noto-sans-arabic-arabic.v1.woff2': { type: 'font/woff2', body: 'wOF2AR' },
      'http://ui.test/fonts/noto-sans-arabic-latin.v1.woff2': { type: 'font/woff2', body: 'wOF2LA' },
    });
    const out = await selfContained(doc(fontFaceCss('Noto Sans Arabic', 'http://ui.test')), { fetch: doFetch });
    expect(out).not.toContain('http://ui.test');
    expect(out.match(/@font-face\{font-family:'Noto Sans Arabic';font-style:normal;font-weight:400 700;/g)).toHaveLength(2);
    expect(out).toContain(`url(data:font/woff2;base64,${btoa('wOF2AR')}) format('woff2')`);
    expect(out).toContain(`url(data:font/woff2;base64,${btoa('wOF2LA')}) format('woff2')`);
    expect(doFetch.mock.calls.map((c) => c[0]).sort()).toEqual([
      'http://ui.test/fonts/noto-sans-arabic-arabic.v1.woff2',
      'http://ui.test/fonts/noto-sans-arabic-latin.v1.woff2',
    ]);
  });

  it('gives up on fonts after its wait, tells it, and prints without them', async () => {
    resetInlineCaches();
    const never = vi.fn(() => new Promise<Response>(() => {})) as unknown as typeof fetch;
    const gaveUp = vi.fn();
    const out = await selfContained(doc(font('http://ui.test/fonts/slow.woff2')), { fetch: never, fontWaitMs: 20, onFontsGaveUp: gaveUp });
    expect(gaveUp).toHaveBeenCalledTimes(1);
    expect(out).not.toContain('@font-face');
  });

  it.each<[string, string, Reply | undefined, string]>([
    ['a remote PNG becomes a data URL', 'https://img.test/a.png', {}, `data:image/png;base64,${btoa(String.fromCharCode(...PNG))}`],
    ['"image/jpg" is read as JPEG', '/logo.jpg', { type: 'image/jpg', body: 'x' }, `data:image/jpeg;base64,${btoa('x')}`],
    ['an HTML reply leaves an empty source', '//img.test/a', { type: 'text/html', body: '<b>' }, ''],
    ['a reply too large leaves an empty source', 'https://img.test/big', { body: new Uint8Array(1_500_001) }, ''],
    ['a failed load leaves an empty source', 'https://img.test/missing', undefined, ''],
  ])('%s', async (_name, src, reply, want) => {
    const replies: Record<string, Reply> = reply ? { [src]: reply } : {};
    const out = await selfContained(doc('', `<img class="a" src="${src}" alt="x"><img src="data:image/gif;base64,R0lG">`), {
      fetch: fakeFetch(replies),
    });
    expect(out).toContain(`<img class="a" src="${want}" alt="x">`);
    expect(out).toContain('<img src="data:image/gif;base64,R0lG">');
  });

  it('decodes entities in a source before fetching it', async () => {
    const doFetch = fakeFetch({ 'https://img.test/a.png?x=1&y=2': {} });
    await selfContained(doc('', '<img src="https://img.test/a.png?x=1&amp;y=2">'), { fetch: doFetch });
    expect(doFetch.mock.calls[0]?.[0]).toBe('https://img.test/a.png?x=1&y=2');
  });
});

describe('qrBase64', () => {
  it.each([null, '', '   ', 42])('gives no QR for %j', (text) => expect(qrBase64(text)).toBeNull());

  it('makes a 176 px PNG without a data-URL prefix', () => {
    const b64 = qrBase64('AQ/YtNix2YPYqSDYp9mE2YbZiNix') ?? '';
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    expect([...bytes.subarray(0, 8)]).toEqual([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    const view = new DataView(bytes.buffer);
    expect([view.getUint32(16), view.getUint32(20)]).toEqual([176, 176]);
  });

  it('gives no QR for a text too long to encode', () => expect(qrBase64('x'.repeat(4000))).toBeNull());
});
