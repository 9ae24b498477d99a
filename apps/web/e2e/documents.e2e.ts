// Printable documents in a real Chromium: the three layouts in Arabic and
// English on A4 and on the 80 mm roll (screenshots go to QALAMOR_DOC_SHOTS,
// /tmp/doc-shots by default), the e-invoice QR read back by a real QR reader,
// and the print path with a stand-in desktop host.
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { SAMPLE_QR_TEXT } from '../src/lib/documents/testing/sample-records';
import { executable, launchChromium, watchedPage, type WatchedPage } from './browser';
import { DIST_E2E } from './build-fixture';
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
  return page.evaluate(
    ([m, a]) => (window.qalamorDocs![m as K] as (...x: unknown[]) => unknown)(...(a as unknown[])),
    [method, args] as const,
  ) as Promise<Awaited<ReturnType<DocsApi[K]>>>;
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
  const cases = layouts.flatMap((layout) => languages.flatMap((language) => [false, true].map((thermal) => [layout, language, thermal] as const)));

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

  const SCRIPTED = '<!doctype html><html><body style="margin:0"><script>parent.__ran = true;</script><div style="height:500px"></div></body></html>';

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
