// Printable documents in a real Chromium: the three layouts in Arabic and
// English on A4 and on the 80 mm roll (screenshots go to QALAMOR_DOC_SHOTS,
// /tmp/doc-shots by default), the e-invoice QR read back by a real QR reader,
// and the print path with a stand-in desktop host.
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { SAMPLE_QR_TEXT } from '../src/lib/documents/testing/sample-records';
import { UNICODE_RANGES } from '../src/lib/render/fonts';
import { executable, launchChromium, watchedPage, type WatchedPage } from './browser';
import { DIST_E2E } from './build-fixture';
import { WEB_ROOT } from './build-web';
import type { DocRequest, DocsApi } from './fixtures/documents/documents-api';
import { startStaticServer, type StaticServer } from './static-server';

const SHOTS = process.env.QALAMOR_DOC_SHOTS ?? '/tmp/doc-shots';
const A4_PAGE_PX = (297 * 96) / 25.4;
const A4_PRINT_PADDING_PX = (15 * 96) / 25.4;

function findZbarimg(): string | null {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    const candidate = join(dir, 'zbarimg');
    if (dir && executable(candidate)) return candidate;
  }
  return null;
}

const zbarimg = findZbarimg();
if (!zbarimg) {
  // Under CI a missing reader fails the run instead of hiding the check.
  if (process.env.CI) throw new Error('documents.e2e: zbarimg not found (Debian package zbar-tools)');
  console.warn('documents.e2e: zbarimg not found (Debian package zbar-tools); the QR reading checks are skipped');
}

let server: StaticServer;
let browser: Browser;
let scratch: string;

beforeAll(async () => {
  server = await startStaticServer({ root: DIST_E2E, entry: '/documents.html', connectSources: [] });
  browser = await launchChromium();
  scratch = mkdtempSync(join(tmpdir(), 'qalamor-docs-'));
  mkdirSync(SHOTS, { recursive: true });
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

async function openDocs(deviceScaleFactor = 1): Promise<WatchedPage> {
  const watched = await watchedPage(browser, { context: { viewport: { width: 900, height: 900 }, deviceScaleFactor } });
  await watched.page.goto(`${server.origin}/documents`);
  await watched.page.locator('body[data-ready="true"]').waitFor({ state: 'attached' });
  return watched;
}

function docs<K extends keyof DocsApi>(page: Page, method: K, ...args: Parameters<DocsApi[K]>): Promise<Awaited<ReturnType<DocsApi[K]>>> {
  return page.evaluate(([m, a]) => (window.qalamorDocs![m as K] as (...x: unknown[]) => unknown)(...(a as unknown[])), [
    method,
    args,
  ] as const) as Promise<Awaited<ReturnType<DocsApi[K]>>>;
}

/** What the QR reader finds in a picture, one text per code. */
function readQr(file: string): string[] {
  const run = spawnSync(zbarimg!, ['--quiet', '--raw', '-Sdisable', '-Sqrcode.enable', file], { encoding: 'utf8' });
  if (run.status !== 0) return [];
  return run.stdout.split('\n').filter((line) => line !== '');
}

/** The paper height the host is asked for, from a height in CSS pixels. */
function expectedHeightMm(px: number): number {
  return Math.min(2000, Math.max(30, (Math.ceil((px * 254) / 96) + 10) / 10));
}

describe('documents in Chromium', () => {
  const layouts = ['classic', 'modern', 'minimal'] as const;
  const languages = ['ar', 'en'] as const;
  const cases = layouts.flatMap((layout) =>
    languages.flatMap((language) => [false, true].map((thermal) => [layout, language, thermal] as const)),
  );

  it.each(cases)('an invoice in the %s layout, %s, roll %s, fits its paper', async (layout, language, thermal) => {
    const { page, problems, context } = await openDocs();
    const template = { layout, language, show_signatures: true, footer_note: language === 'ar' ? 'شكراً لثقتكم' : 'Thank you' };
    const shown = await docs(page, 'show', { kind: 'invoice', template, thermal });
    expect(shown.width).toBe(thermal ? 302 : 800);
    expect(shown.overflowX).toBe(0);
    expect(shown.qrBox).not.toBeNull();
    // A three-line invoice is one page: on paper the wrap's padding is 15 mm instead of 40 px.
    if (!thermal) expect(shown.natural + 2 * (A4_PRINT_PADDING_PX - 40)).toBeLessThanOrEqual(A4_PAGE_PX);
    await page.locator('#doc').screenshot({ path: join(SHOTS, `invoice-${layout}-${language}-${thermal ? '80' : 'a4'}.png`) });
    expect(problems).toEqual([]);
    await context.close();
  });

  it.each<[string, DocRequest]>([
    ['a receipt on A4', { kind: 'receipt', template: { show_check_number: true } }],
    ['a quote on the roll', { kind: 'quote', thermal: true, template: { layout: 'modern' } }],
    ['an invoice on letterhead paper with its guides', { kind: 'invoice', template: { letterhead: true }, guides: true }],
  ])('%s fits its paper', async (name, request) => {
    const { page, problems, context } = await openDocs();
    const shown = await docs(page, 'show', request);
    expect(shown.overflowX).toBe(0);
    await page.locator('#doc').screenshot({ path: join(SHOTS, `${name.replace(/\s+/g, '-')}.png`) });
    expect(problems).toEqual([]);
    await context.close();
  });
});

describe.skipIf(!zbarimg)('the e-invoice QR read by a real reader', () => {
  it.each([SAMPLE_QR_TEXT, 'INV-2026-001042|40012345|156.580'])('qrBase64 of %s decodes to the exact payload', async (payload) => {
    const { page, context } = await openDocs();
    const b64 = await docs(page, 'qr', payload);
    const file = join(scratch, 'qr.png');
    writeFileSync(file, Buffer.from(b64 ?? '', 'base64'));
    expect(readQr(file)).toEqual([payload]);
    await context.close();
  });

  it('reads the QR off a screenshot of the printed invoice at three times the scale', async () => {
    const { page, context } = await openDocs(3);
    const shown = await docs(page, 'show', { kind: 'invoice' });
    const file = join(scratch, 'invoice-qr.png');
    await page.screenshot({ path: file, clip: shown.qrBox!, fullPage: true });
    expect(readQr(file)).toEqual([SAMPLE_QR_TEXT]);
    await context.close();
  });
});

/** What a poppler tool prints about a PDF file. */
function poppler(tool: string, file: string, ...args: string[]): string {
  const run = spawnSync(tool, [...args, file, ...(tool === 'pdftotext' ? ['-'] : [])], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`${tool} failed: ${run.stderr}`);
  return run.stdout;
}

/** The first page of a PDF as grey levels at 60 dpi. */
function greyPage(file: string): { width: number; height: number; pixels: Uint8Array } {
  const base = file.replace(/\.pdf$/, '');
  const run = spawnSync('pdftoppm', ['-r', '60', '-gray', '-singlefile', '-f', '1', '-l', '1', file, base]);
  if (run.status !== 0) throw new Error(`pdftoppm failed: ${run.stderr.toString()}`);
  const bytes = readFileSync(`${base}.pgm`);
  // P5, width, height, max value, one white-space byte, then the pixels.
  const header = /^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(bytes.subarray(0, 40).toString('latin1'))!;
  return { width: Number(header[1]), height: Number(header[2]), pixels: bytes.subarray(header[0].length) };
}

async function printedPdf(context: BrowserContext, html: string, file: string): Promise<void> {
  // The page as the host loads it: the document alone, with nothing fetched from outside.
  const printed = await context.newPage();
  await printed.route('**/*', (route) => route.abort());
  await printed.setContent(html, { waitUntil: 'load' });
  await printed.evaluate(() => document.fonts.ready);
  writeFileSync(file, await printed.pdf({ width: '210mm', height: '297mm', printBackground: true }));
  await printed.close();
}

const STATIC_NOTO = join(WEB_ROOT, 'node_modules/@fontsource/noto-sans-arabic/files');

/** The same document drawn with the static Noto Sans Arabic faces of the font's own package. */
function withStaticNoto(html: string): string {
  const rules = [400, 600, 700].flatMap((weight) =>
    (['arabic', 'latin'] as const).map((subset) => {
      const data = readFileSync(join(STATIC_NOTO, `noto-sans-arabic-${subset}-${weight}-normal.woff2`)).toString('base64');
      return `@font-face{font-family:'Noto Sans Arabic';font-weight:${weight};src:url(data:font/woff2;base64,${data}) format('woff2');unicode-range:${UNICODE_RANGES[subset]}}`;
    }),
  );
  return html
    .replace(/@font-face\{font-family:'Noto Sans Arabic'[^}]*\}/g, '')
    .replace('</head>', `<style>${rules.join('')}</style></head>`);
}

describe("a document in the UI's own family", () => {
  it('prints self-contained with the variable face, drawn as the static faces draw it', async () => {
    const { page, problems, context } = await openDocs();
    const jobs = await docs(page, 'printOnHost', { kind: 'invoice', template: { font_family: 'Noto Sans Arabic' } });
    expect(jobs).toHaveLength(1);
    const html = jobs[0]!.html;
    // The Arabic and Latin files of the one face, inlined; nothing fetched from outside.
    expect(html.match(/@font-face\{font-family:'Noto Sans Arabic';font-style:normal;font-weight:400 700;/g)).toHaveLength(2);
    expect(html.match(/url\(data:font\/woff2;base64,/g)).toHaveLength(2);
    expect(html).not.toMatch(/url\(\s*['"]?(?:https?:)?\/\//);

    const variable = join(scratch, 'noto-variable.pdf');
    const fixed = join(scratch, 'noto-static.pdf');
    await printedPdf(context, html, variable);
    await printedPdf(context, withStaticNoto(html), fixed);
    // Every font is embedded, and the Arabic text reads back in order.
    for (const row of poppler('pdffonts', variable)
      .split('\n')
      .slice(2)
      .filter((r) => r.trim() !== ''))
      expect(row).toMatch(/\byes\b/);
    const text = poppler('pdftotext', variable).replace(/\s+/g, '');
    for (const word of ['فاتورة', 'مؤسسةالأفقللمقاولات', 'تاريخالاستحقاق']) expect(text).toContain(word);
    // Joined and placed as the static faces of the same font place them: the pages match but
    // for the edges of glyphs (the variable face is embedded as outlines, the static as TrueType).
    const a = greyPage(variable);
    const b = greyPage(fixed);
    expect([a.width, a.height]).toEqual([b.width, b.height]);
    let differing = 0;
    let inked = 0;
    for (let i = 0; i < a.pixels.length; i++) {
      if (a.pixels[i]! < 128 || b.pixels[i]! < 128) inked++;
      if (Math.abs(a.pixels[i]! - b.pixels[i]!) > 96) differing++;
    }
    expect(inked).toBeGreaterThan(5000);
    expect(differing / inked).toBeLessThan(0.06);
    expect(problems).toEqual([]);
    await context.close();
  });
});

describe('the print path', () => {
  it('on the desktop, a roll receipt asks for 80 mm and the measured height, self-contained', async () => {
    const { page, problems, context } = await openDocs();
    const request: DocRequest = { kind: 'receipt', thermal: true };
    const shown = await docs(page, 'show', request);
    const jobs = await docs(page, 'printOnHost', request);
    expect(jobs).toHaveLength(1);
    const job = jobs[0]!;
    expect(job.printer).toBe('Bar');
    expect(job.paper).toEqual({ width_mm: 80, height_mm: expectedHeightMm(shown.height), margin_mm: 0 });
    expect(job.paper.height_mm).toBeGreaterThan(60);
    expect(job.html).not.toMatch(/url\(\s*['"]?(?:https?:)?\/\//);
    expect(job.html).not.toMatch(/\ssrc\s*=\s*["']?(?:https?:)?\/\//);
    expect(problems).toEqual([]);
    await context.close();
  });

  it('on the desktop, an A4 invoice asks for 210 × 297 mm', async () => {
    const { page, context } = await openDocs();
    const jobs = await docs(page, 'printOnHost', { kind: 'invoice' });
    expect(jobs.map((j) => j.paper)).toEqual([{ width_mm: 210, height_mm: 297, margin_mm: 0 }]);
    await context.close();
  });

  const SCRIPTED =
    '<!doctype html><html><body style="margin:0"><script>parent.__ran = true;</script><div style="height:500px"></div></body></html>';

  it('measures in a frame that runs no script', async () => {
    const { page, context } = await openDocs();
    const jobs = await docs(page, 'printHtmlOnHost', SCRIPTED, 58);
    expect(jobs.map((j) => j.paper)).toEqual([{ width_mm: 58, height_mm: expectedHeightMm(500), margin_mm: 0 }]);
    expect(await page.evaluate(() => (window as { __ran?: boolean }).__ran)).toBeUndefined();
    await context.close();
  });

  it('in a browser, prints from a sandboxed frame that runs no script', async () => {
    const { page, context } = await openDocs();
    const frames = await docs(page, 'printInBrowser', SCRIPTED);
    expect(frames).toEqual([{ sandbox: 'allow-same-origin allow-modals', width: '210mm' }]);
    expect(await page.evaluate(() => (window as { __ran?: boolean }).__ran)).toBeUndefined();
    await context.close();
  });
});
