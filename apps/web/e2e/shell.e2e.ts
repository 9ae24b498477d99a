// The application shell against the real reference server: deep routes,
// malformed record ids, the palette, company switching and the profile gate.
// Screenshots of the shell go to QALAMOR_SCREENSHOTS when it is set.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { unexpected, watchedPage, type WatchedPage } from './browser';
import { findServerBinary, startServerStack, submitSignIn, type ServerStack } from './reference-server';

const binary = findServerBinary();
if (!binary) console.warn('shell.e2e: no reference server binary; skipped');

let stack: ServerStack;

// Record searches of areas the server does not serve yet answer 404.
function openPage(options: Parameters<typeof watchedPage>[1] = {}): Promise<WatchedPage> {
  return watchedPage(stack.browser, { expectedStatuses: [404], ...options });
}

async function signIn(page: Page, path = '/signin'): Promise<void> {
  await page.goto(`${stack.ui.origin}${path}`);
  await submitSignIn(page, stack.api.demoPassword);
}

const DASHBOARD = /^\/c\/([0-9a-f-]{36})\/dashboard$/;

async function companyIdAfterSignIn(page: Page): Promise<string> {
  await page.waitForURL((url) => DASHBOARD.test(url.pathname), { timeout: 15_000 });
  return DASHBOARD.exec(new URL(page.url()).pathname)![1]!;
}

describe.skipIf(!binary)('the application shell', () => {
  beforeAll(async () => {
    stack = await startServerStack(binary!, 'shell');
  });
  afterAll(async () => {
    await stack?.close();
  });

  it('renders right to left with the demo company, and the palette opens with Ctrl+K and navigates', async () => {
    const { context, page, problems } = await openPage();
    await signIn(page);
    const id = await companyIdAfterSignIn(page);
    expect(await page.evaluate(() => document.documentElement.dir)).toBe('rtl');
    const rail = page.getByRole('complementary', { name: 'القائمة الرئيسية' });
    await expect.poll(() => rail.textContent()).toContain('شركة النور للتجارة');
    // Off macOS the shortcut is named for the Ctrl key.
    expect(await page.locator('header[aria-label="الشريط العلوي"] kbd').textContent()).toBe('Ctrl K');
    await page.keyboard.press('Control+k');
    const palette = page.getByRole('dialog');
    await palette.getByRole('combobox').or(palette.getByRole('textbox')).first().fill('العملاء');
    await page.keyboard.press('Enter');
    await page.waitForURL((url) => url.pathname === `/c/${id}/customers`);
    // The page's own header names it.
    await expect.poll(() => page.title()).toBe('العملاء · قلمور');
    expect(problems).toEqual([]);
    await context.close();
  });

  it('brings a reloaded deep route back to its page after signing in again', async () => {
    const { context, page, problems } = await openPage();
    await signIn(page);
    const id = await companyIdAfterSignIn(page);
    // Leaving while the dashboard still loads its modules would abort them.
    await page.locator('[data-page="Dashboard"]').waitFor();
    await page.waitForLoadState('networkidle');
    await page.goto(`${stack.ui.origin}/c/${id}/inventory/transfer`);
    // Outside the host the session lives in memory: a reload signs in again.
    await submitSignIn(page, stack.api.demoPassword);
    await page.waitForURL((url) => url.pathname === `/c/${id}/inventory/transfer`, { timeout: 15_000 });
    await page.locator('[data-page="StockTransferPage"]').waitFor();
    const active = page.getByRole('complementary', { name: 'القائمة الرئيسية' }).locator('[aria-current="page"]');
    expect(await active.textContent()).toBe('الجرد والتحويل');
    // The reload cancels whatever the dashboard was still reading.
    expect(unexpected(problems)).toEqual([]);
    await context.close();
  });

  it('shows the not-found state for a malformed record id and asks nothing of the server', async () => {
    const { context, page, problems } = await openPage();
    await signIn(page);
    const id = await companyIdAfterSignIn(page);
    const asked: string[] = [];
    page.on('request', (r) => asked.push(new URL(r.url()).pathname));
    await page.evaluate((path) => {
      history.pushState({}, '', path);
      dispatchEvent(new PopStateEvent('popstate'));
    }, `/c/${id}/invoices/not-a-uuid`);
    await page.getByRole('heading', { name: 'المستند غير موجود' }).waitFor();
    const back = page.getByRole('main').getByRole('link').first();
    expect(await back.getAttribute('href')).toBe(`/c/${id}/invoices`);
    expect(asked.filter((p) => p.includes('not-a-uuid'))).toEqual([]);
    expect(problems).toEqual([]);
    await context.close();
  });

  it('switches company to its dashboard, where the profile gate asks for the name until it is saved', async () => {
    const { context, page, problems } = await openPage();
    await signIn(page);
    const first = await companyIdAfterSignIn(page);
    const rail = page.getByRole('complementary', { name: 'القائمة الرئيسية' });
    await rail.getByRole('button', { name: /شركة النور للتجارة/ }).click();
    await rail.getByRole('menuitem', { name: /شركتي/ }).click();
    await page.waitForURL((url) => DASHBOARD.test(url.pathname) && !url.pathname.includes(first));
    const gate = page.getByRole('dialog', { name: 'أكمل بيانات شركتك' });
    await gate.waitFor();
    expect(await page.locator('[data-page="AppShell"]').getAttribute('inert')).not.toBeNull();
    await gate.getByLabel('اسم الشركة أو النشاط').fill('مخبز الأمل');
    await gate.getByLabel('نوع النشاط').selectOption('restaurant');
    const city = gate.getByLabel('المدينة');
    if (await city.count()) await city.selectOption('إربد');
    await gate.getByRole('button', { name: 'حفظ والمتابعة' }).click();
    await page.getByText('تم حفظ بيانات شركتك').waitFor();
    await gate.waitFor({ state: 'detached' });
    await expect.poll(() => rail.textContent()).toContain('مخبز الأمل');
    expect(await page.locator('[data-page="AppShell"]').getAttribute('inert')).toBeNull();
    expect(problems).toEqual([]);
    await context.close();
  });

  it("shows the demo company's dashboard from its documents, a year of it a bar per month", async () => {
    const { context, page, problems } = await openPage({ context: { viewport: { width: 1280, height: 900 } } });
    await signIn(page);
    await companyIdAfterSignIn(page);
    const card = (name: string) => page.locator(`[data-card="${name}"]`);
    await card('sales').waitFor();
    // Today's cash sale and the last two weeks' invoices: a living figure, not a zero.
    expect(await card('sales').textContent()).not.toContain('0.000');
    for (const name of ['sales-collections', 'best-sellers', 'invoice-counts', 'recent-documents', 'aging', 'top-debtors'])
      expect(await card(name).count(), name).toBe(1);
    expect(await card('recent-documents').textContent()).not.toContain('لا مستندات بعد');
    expect(await card('cheques-due').count()).toBe(0);
    await page.getByLabel('فترة المبيعات').selectOption('year');
    await expect.poll(() => card('sales').textContent()).toContain('هذه السنة');
    const bars = card('sales-collections').locator('[data-chart] > div');
    await expect.poll(() => bars.count()).toBeLessThanOrEqual(12);
    const chart = card('sales-collections').locator('[data-chart]');
    expect(await chart.evaluate((el) => el.scrollWidth - el.clientWidth)).toBe(0);
    if (process.env.QALAMOR_SCREENSHOTS) {
      mkdirSync(process.env.QALAMOR_SCREENSHOTS, { recursive: true });
      await page.screenshot({ path: join(process.env.QALAMOR_SCREENSHOTS, 'dashboard-year-1280.png'), fullPage: true });
    }
    expect(problems).toEqual([]);
    await context.close();
  });

  it.runIf(process.env.QALAMOR_SCREENSHOTS)('takes screenshots in light and dark at 1280 and 390 px', async () => {
    const dir = process.env.QALAMOR_SCREENSHOTS!;
    mkdirSync(dir, { recursive: true });
    for (const width of [1280, 390]) {
      for (const theme of ['light', 'dark']) {
        const { context, page } = await openPage({ context: { viewport: { width, height: 860 } } });
        await page.addInitScript((t) => localStorage.setItem('qalamor.theme', t), theme);
        await signIn(page);
        await companyIdAfterSignIn(page);
        await page.locator('[data-page="Dashboard"]').waitFor();
        await page.waitForTimeout(800);
        await page.screenshot({ path: join(dir, `shell-${width}-${theme}.png`), fullPage: false });
        await context.close();
      }
    }
  });
});
