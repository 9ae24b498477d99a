// Sign-in against the real reference server (identity service and back end),
// with the real identity client in Chromium. Skipped, saying so, when the
// server has not been built (QALAMOR_SERVER_BIN or build/server/qalamor-server).
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { watchedPage, type WatchedPage } from './browser';
import { findServerBinary, startServerStack, submitSignIn, type ReferenceServer, type ServerStack } from './reference-server';
import type { StaticServer } from './static-server';

const WRONG_CREDENTIALS_AR = 'البريد الإلكتروني أو كلمة المرور غير صحيحة.';

const binary = findServerBinary();
const MISSING = 'no reference server binary: build apps/server into build/server (scripts/build.sh) or set QALAMOR_SERVER_BIN';
if (!binary) console.warn(`signin.e2e: ${MISSING}; skipped`);

// CI builds the server before the browser tests, so there a missing binary is a failure, not a skip.
it.runIf(!binary && process.env.CI)('has the reference server to test against', () => {
  throw new Error(MISSING);
});

let stack: ServerStack;
let api: ReferenceServer;
let ui: StaticServer;
let browser: Browser;

function openPage(expectedStatuses: number[] = []): Promise<WatchedPage> {
  return watchedPage(browser, { expectedStatuses });
}

async function signIn(page: Page, password: string): Promise<void> {
  await page.goto(`${ui.origin}/signin`);
  await submitSignIn(page, password);
}

const onDashboard = (page: Page) => page.waitForURL((url) => /^\/c\/[0-9a-f-]{36}\/dashboard$/.test(url.pathname), { timeout: 15_000 });

describe.skipIf(!binary)('sign-in against the reference server', () => {
  beforeAll(async () => {
    stack = await startServerStack(binary!, 'signin');
    ({ api, ui, browser } = stack);
  });

  afterAll(async () => {
    await stack?.close();
  });

  it('signs in with the real identity client, claims the session and opens the company', async () => {
    const { context, page, problems } = await openPage();
    const claimed = page.waitForResponse((r) => r.url() === `${api.origin}/v1/me/session/claim` && r.request().method() === 'POST');
    await signIn(page, api.demoPassword);
    const claim = await claimed;
    expect(claim.status()).toBe(204);
    expect(JSON.parse(claim.request().postData() ?? '{}')).toMatchObject({ platform: 'web', device_name: 'Chrome على Linux' });
    await onDashboard(page);
    await page.locator('[data-page="Dashboard"]').waitFor();
    // Outside the host the session is kept in memory only.
    const stored = await page.evaluate(() => [...Object.keys(localStorage), ...Object.keys(sessionStorage)]);
    expect(stored.filter((key) => key.includes('auth'))).toEqual([]);
    expect(problems).toEqual([]);
    await context.close();
  });

  it('says a wrong password is wrong, and clears it', async () => {
    const { context, page, problems } = await openPage([400]);
    await signIn(page, 'not-the-password-1');
    await expect.poll(() => page.getByRole('alert').textContent()).toBe(WRONG_CREDENTIALS_AR);
    expect(await page.getByLabel('كلمة المرور', { exact: true }).inputValue()).toBe('');
    expect(new URL(page.url()).pathname).toBe('/signin');
    expect(problems).toEqual([]);
    await context.close();
  });

  it('lands on the sign-in page with the reason when a newer sign-in of the same user takes the session', async () => {
    const first = await openPage([401]);
    // The first window's account read waits until the second window has claimed,
    // so that it is the first request after the first session was replaced.
    let release!: () => void;
    const released = new Promise<void>((resolve) => (release = resolve));
    await first.page.route(`${api.origin}/v1/me`, async (route) => {
      await released;
      await route.continue();
    });
    const firstClaim = first.page.waitForResponse((r) => r.url().endsWith('/v1/me/session/claim'));
    await signIn(first.page, api.demoPassword);
    expect((await firstClaim).status()).toBe(204);

    const second = await openPage();
    const secondClaim = second.page.waitForResponse((r) => r.url().endsWith('/v1/me/session/claim'));
    await signIn(second.page, api.demoPassword);
    expect((await secondClaim).status()).toBe(204);
    await onDashboard(second.page);

    const replaced = first.page.waitForResponse((r) => r.url() === `${api.origin}/v1/me` && r.status() === 401);
    release();
    const reason = ((await (await replaced).json()) as { detail_ar: string }).detail_ar;
    expect(reason).not.toBe('');
    await first.page.waitForURL((url) => url.pathname === '/signin', { timeout: 15_000 });
    await expect.poll(() => first.page.getByRole('status').textContent()).toBe(reason);
    // The second window keeps working.
    await second.page.locator('[data-page="Dashboard"]').waitFor();
    expect(first.problems).toEqual([]);
    expect(second.problems).toEqual([]);
    await first.context.close();
    await second.context.close();
  });
});
