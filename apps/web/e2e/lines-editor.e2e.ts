import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { launchChromium, watchedPage, type WatchedPage } from './browser';
import { DIST_E2E } from './build-fixture';
import { COFFEE, MILK } from './fixtures/lines-editor/catalogue';
import { startStaticServer, type StaticServer } from './static-server';

let server: StaticServer;
let browser: Browser;

beforeAll(async () => {
  server = await startStaticServer({ root: DIST_E2E, entry: '/lines-editor.html', connectSources: [] });
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

async function openEditor(width: number, height: number): Promise<WatchedPage> {
  const watched = await watchedPage(browser, { context: { viewport: { width, height } } });
  await watched.page.goto(`${server.origin}/lines-editor`);
  await watched.page.getByRole('button', { name: 'منتج البند 1' }).waitFor();
  return watched;
}

const focused = (page: Page) => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? null);

/** A barcode scanner: the code's keystrokes in quick succession, then Enter. */
async function scan(page: Page, code: string): Promise<void> {
  for (const char of code) await page.keyboard.press(char);
  await page.keyboard.press('Enter');
}

/** Enter until the field named `label` has the focus, failing after a few steps. */
async function enterTo(page: Page, label: string): Promise<void> {
  for (let i = 0; i < 10 && (await focused(page)) !== label; i++) await page.keyboard.press('Enter');
  expect(await focused(page)).toBe(label);
}

/** The totals panel as "label = value" lines. */
function panel(page: Page): Promise<string[]> {
  return page
    .getByRole('region', { name: 'المجاميع' })
    .locator('[data-total]')
    .evaluateAll((rows) => rows.map((r) => `${r.querySelector('dt')?.textContent} = ${r.querySelector('dd')?.textContent}`));
}

const fieldValue = (page: Page, label: string) => page.getByRole('textbox', { name: label, exact: true }).inputValue();

describe('lines editor in Chromium', () => {
  it('adds, edits and removes lines with the keyboard and a scanner, to the fils', async () => {
    const { page, problems } = await openEditor(1280, 900);

    // A scan of a product the form holds: picked at once, no request for its code.
    await page.getByRole('button', { name: 'منتج البند 1' }).focus();
    await scan(page, MILK.barcode);
    await expect.poll(() => fieldValue(page, 'الوصف البند 1')).toBe('حليب طازج');
    expect(await focused(page)).toBe('منتج البند 1');
    expect(await fieldValue(page, 'السعر البند 1')).toBe('0.850');

    await enterTo(page, 'الكمية البند 1');
    await page.keyboard.type('٣');
    await enterTo(page, 'الضريبة البند 1');
    // Enter on the last field of the last row adds a row and starts it at its product.
    await page.keyboard.press('Enter');
    await expect.poll(() => focused(page)).toBe('منتج البند 2');

    // A scan of a product only the back end knows: asked for at once, its exact match picked.
    await scan(page, COFFEE.barcode);
    await expect.poll(() => fieldValue(page, 'الوصف البند 2')).toBe('قهوة عربية');
    const asked: string[] = await page.evaluate(() => (globalThis as unknown as { __fixtureRequests: string[] }).__fixtureRequests);
    expect(asked.some((p) => p.includes(`q=${COFFEE.barcode}`))).toBe(true);
    expect(asked.some((p) => p.includes(`q=${MILK.barcode}`))).toBe(false);

    await enterTo(page, 'الكمية البند 2');
    await page.keyboard.type('2');
    await expect
      .poll(() => panel(page))
      .toEqual([
        'المجموع قبل الضريبة = 9.550',
        'الضريبة العامة على المبيعات 16% على 2.550 = 0.408',
        'الضريبة العامة على المبيعات 4% على 7.000 = 0.280',
        'الإجمالي = 10.238',
      ]);

    // A 10 % line discount on the coffee, typed with Arabic digits.
    await enterTo(page, 'الخصم البند 2');
    await page.keyboard.type('١٠');
    await expect
      .poll(() => panel(page))
      .toEqual([
        'الإجمالي قبل الخصم = 9.550',
        'الخصم = −0.700',
        'الصافي قبل الضريبة = 8.850',
        'الضريبة العامة على المبيعات 16% على 2.550 = 0.408',
        'الضريبة العامة على المبيعات 4% على 6.300 = 0.252',
        'الإجمالي = 9.510',
      ]);

    // A third, free-text row typed in full, then removed with Ctrl+Delete.
    await enterTo(page, 'الضريبة البند 2');
    await page.keyboard.press('Enter');
    await expect.poll(() => focused(page)).toBe('منتج البند 3');
    await page.keyboard.press('Enter');
    await page.keyboard.type('تغليف هدية');
    await enterTo(page, 'السعر البند 3');
    await page.keyboard.type('1.25');
    await expect.poll(() => panel(page)).toContain('الإجمالي = 10.960');
    await page.keyboard.press('Control+Delete');
    await expect.poll(() => page.getByRole('group', { name: /^البند \d$/ }).count()).toBe(2);
    await expect.poll(() => panel(page)).toContain('الإجمالي = 9.510');

    // The first row goes with its button; the coffee is left, and sent as the back end expects.
    await page.getByRole('button', { name: 'حذف البند 1' }).click();
    await expect
      .poll(() => panel(page))
      .toEqual([
        'الإجمالي قبل الخصم = 7.000',
        'الخصم = −0.700',
        'الصافي قبل الضريبة = 6.300',
        'الضريبة العامة على المبيعات 4% على 6.300 = 0.252',
        'الإجمالي = 6.552',
      ]);
    expect(JSON.parse((await page.locator('[data-payload]').textContent()) ?? '[]')).toEqual([
      {
        product_id: COFFEE.id,
        description: 'قهوة عربية',
        quantity: 2,
        unit_price: 3.5,
        tax_rate: 4,
        discount: { type: 'percent', value: 10 },
        unit: 'علبة',
      },
    ]);
    expect(problems).toEqual([]);
    await page.context().close();
  });

  it('at 390 px the product search is a sheet inside the window and arrows pick from it', async () => {
    const { page, problems } = await openEditor(390, 800);
    await page.getByRole('button', { name: 'منتج البند 1' }).click();
    const sheet = page.getByRole('dialog', { name: 'اختيار المنتج' });
    await sheet.waitFor();
    const box = (await sheet.boundingBox())!;
    expect(box.x).toBeGreaterThanOrEqual(0);
    expect(box.x + box.width).toBeLessThanOrEqual(390);
    expect(box.y + box.height).toBeLessThanOrEqual(800);
    // The seed lists milk, then delivery (a service), then the manual line; Up wraps to the end.
    await expect.poll(() => sheet.getByRole('option').count()).toBe(3);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await expect.poll(() => fieldValue(page, 'الوصف البند 1')).toBe('توصيل');
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(390);
    expect(problems).toEqual([]);
    await page.context().close();
  });
});
