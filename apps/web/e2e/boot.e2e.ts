import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { safeNextPath } from '../src/lib/core/next-path';
import { launchChromium, watchedPage, type WatchedPage } from './browser';
import { DIST_WEB, WEB_ROOT } from './build-web';
import { startStaticServer, type StaticServer } from './static-server';

const COMPANY = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';

function settingsOrigins(): string[] {
  const settings = JSON.parse(readFileSync(join(WEB_ROOT, '../../config/settings.json'), 'utf8')) as Record<string, string>;
  return [settings.api_base_url, settings.identity_url].filter(Boolean).map((url) => new URL(url!).origin);
}

let server: StaticServer;
let browser: Browser;

beforeAll(async () => {
  server = await startStaticServer({ root: DIST_WEB, connectSources: settingsOrigins() });
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

function openPage(): Promise<WatchedPage> {
  return watchedPage(browser);
}

async function pageShown(page: Page, name: string): Promise<void> {
  await page.locator(`[data-page="${name}"]`).waitFor({ state: 'visible' });
}

describe('boot outside the host', () => {
  it('renders the signed-out state without waiting for a host', async () => {
    const { page, problems } = await openPage();
    await page.goto(`${server.origin}/signin`);
    await pageShown(page, 'SignIn');
    expect(await page.evaluate(() => '__QALAMOR_BRIDGE__' in window)).toBe(false);
    expect(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir, document.title])).toEqual([
      'ar',
      'rtl',
      'قلمور',
    ]);
    expect(problems).toEqual([]);
    await page.context().close();
  });

  it.each([[`/c/${COMPANY}/invoices?status=draft`], [`/c/${COMPANY}/settings/device`], ['/invoices?q=%D9%81']])(
    'a signed-out visit to %s lands on sign-in with the path kept as next',
    async (path) => {
      const { page, problems } = await openPage();
      await page.goto(`${server.origin}${path}`);
      await page.waitForURL((url) => url.pathname === '/signin');
      await pageShown(page, 'SignIn');
      const next = new URL(page.url()).searchParams.get('next');
      expect(next).toBe(path);
      expect(safeNextPath(next, page.url())).toBe(path);
      expect(problems).toEqual([]);
      await page.context().close();
    },
  );

  it('shows a public company profile without signing in', async () => {
    const { page, problems } = await openPage();
    await page.goto(`${server.origin}/c/acme`);
    await pageShown(page, 'CompanyProfilePage');
    expect(new URL(page.url()).pathname).toBe('/c/acme');
    expect(problems).toEqual([]);
    await page.context().close();
  });
});
