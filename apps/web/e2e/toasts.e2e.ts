import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { ToastKind } from '../src/core/feedback/toast-store';
import { launchChromium, watchedPage, type WatchedPage } from './browser';
import { DIST_E2E } from './build-fixture';
import { TOAST_TEXT } from './fixtures/toast-texts';
import { startStaticServer, type StaticServer } from './static-server';

let server: StaticServer;
let browser: Browser;

beforeAll(async () => {
  server = await startStaticServer({ root: DIST_E2E, entry: '/toasts.html', connectSources: [] });
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

/**
 * The toasts page on a paused fake clock, so no toast times out unless the
 * test moves the clock; records script errors, failed loads and policy violations.
 */
async function openToastsPage(): Promise<WatchedPage> {
  const { context, page, problems } = await watchedPage(browser, { context: { viewport: { width: 1024, height: 700 } } });
  const start = Date.now();
  await page.clock.install({ time: start });
  await page.goto(`${server.origin}/toasts`);
  await page.locator('button[data-raise]').first().waitFor();
  // Far enough ahead of the load that the fake clock never runs backwards.
  await page.clock.pauseAt(start + 60_000);
  return { context, page, problems };
}

const toastItems = (page: Page) => page.locator('[aria-live="polite"] li');

interface Shown {
  kind: string | undefined;
  text: string | null | undefined;
}

function shown(page: Page): Promise<Shown[]> {
  return toastItems(page).evaluateAll((items) =>
    items.map((li) => ({ kind: (li as HTMLElement).dataset.kind, text: li.querySelector('p')?.textContent })),
  );
}

async function raise(page: Page, kinds: readonly ToastKind[]): Promise<void> {
  for (const kind of kinds) await page.locator(`button[data-raise="${kind}"]`).click();
}

const numbered = (kind: ToastKind, n: number): Shown => ({ kind, text: `${TOAST_TEXT[kind]} ${n}` });

describe('toasts in Chromium', () => {
  it.each<[string, ToastKind[], Shown[]]>([
    ['four errors', ['error', 'error', 'error', 'error'], [numbered('error', 2), numbered('error', 3), numbered('error', 4)]],
    ['a mix', ['success', 'info', 'error', 'success'], [numbered('info', 2), numbered('error', 3), numbered('success', 4)]],
  ])('%s: the three newest stay, oldest on top, inside the window', async (_name, kinds, want) => {
    const { page, problems } = await openToastsPage();
    await raise(page, kinds);
    await expect.poll(() => shown(page)).toEqual(want);
    await expect(page.getByText(`${TOAST_TEXT[kinds[0]!]} 1`).count()).resolves.toBe(0);
    expect(await page.getByRole('alert').allTextContents()).toEqual(want.filter((t) => t.kind === 'error').map((t) => t.text));

    // The app's styles are there: a fixed region at the foot of the window.
    expect(await page.locator('[aria-live="polite"]').evaluate((region) => getComputedStyle(region).position)).toBe('fixed');
    const viewport = page.viewportSize()!;
    const boxes = [];
    for (const item of await toastItems(page).all()) {
      expect(await item.isVisible()).toBe(true);
      boxes.push((await item.boundingBox())!);
    }
    for (const [i, box] of boxes.entries()) {
      expect(box.x).toBeGreaterThanOrEqual(0);
      expect(box.y).toBeGreaterThanOrEqual(0);
      expect(box.x + box.width).toBeLessThanOrEqual(viewport.width);
      expect(box.y + box.height).toBeLessThanOrEqual(viewport.height);
      if (i > 0) expect(box.y).toBeGreaterThanOrEqual(boxes[i - 1]!.y + boxes[i - 1]!.height);
    }
    expect(boxes[0]!.y).toBeGreaterThan(viewport.height / 2);
    expect(problems).toEqual([]);
    await page.context().close();
  });

  it('a hovered toast waits; after the pointer leaves it has the rest of its time', async () => {
    const { page, problems } = await openToastsPage();
    await raise(page, ['success']);
    const item = toastItems(page).first();
    await item.waitFor();
    await page.clock.runFor(1_000);
    await item.hover();
    await page.clock.runFor(10_000);
    await expect.poll(() => shown(page)).toEqual([numbered('success', 1)]);

    await page.mouse.move(1, 1);
    await page.clock.runFor(2_000);
    await expect.poll(() => shown(page)).toEqual([numbered('success', 1)]);
    await page.clock.runFor(2_000);
    await expect.poll(() => shown(page)).toEqual([]);
    expect(problems).toEqual([]);
    await page.context().close();
  });
});
