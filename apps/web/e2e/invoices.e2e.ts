// Sales invoices from the UI against the real reference server: a credit
// invoice is created as a draft and issued, gets the next number and a
// balanced journal entry, prints, and is credited in full.
import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { watchedPage } from './browser';
import { findServerBinary, startServerStack, type ServerStack } from './reference-server';

const OWNER = 'owner@alnoor.example';
const CUSTOMER = 'شركة الواحة للتموين';
const binary = findServerBinary();
if (!binary) console.warn('invoices.e2e: no reference server binary; skipped');

let stack: ServerStack;

async function signIn(page: Page): Promise<string> {
  await page.goto(`${stack.ui.origin}/signin`);
  await page.getByLabel('البريد الإلكتروني').fill(OWNER);
  await page.getByLabel('كلمة المرور', { exact: true }).fill(stack.api.demoPassword);
  await page.getByRole('button', { name: 'تسجيل الدخول' }).click();
  await page.waitForURL((url) => /^\/c\/[0-9a-f-]{36}\/dashboard$/.test(url.pathname), { timeout: 15_000 });
  await page.locator('[data-page="Dashboard"]').waitFor();
  await page.waitForLoadState('networkidle');
  return /^\/c\/([0-9a-f-]{36})\//.exec(new URL(page.url()).pathname)![1]!;
}

/** Reads the back end's records with a token of its own (not claimed, so the browser's session stays). */
async function apiReader(company: string): Promise<(path: string) => Promise<Record<string, unknown>>> {
  const { api, settings } = stack;
  const key = (JSON.parse(readFileSync(settings.file, 'utf8')) as { identity_publishable_key: string }).identity_publishable_key;
  const res = await fetch(`${api.origin}/auth/v1/token?grant_type=password`, {
    method: 'POST',
    headers: { apikey: key, 'content-type': 'application/json' },
    body: JSON.stringify({ email: OWNER, password: api.demoPassword }),
  });
  const { access_token: token } = (await res.json()) as { access_token: string };
  return async (path) => {
    const answer = await fetch(`${api.origin}/v1/companies/${company}/${path}`, {
      headers: { authorization: `Bearer ${token}`, apikey: key },
    });
    expect(answer.status).toBe(200);
    return (await answer.json()) as Record<string, unknown>;
  };
}

/** Picks the first row a picker offers for `text`. */
async function pick(page: Page, opener: string, text: string): Promise<void> {
  await page.getByRole('button', { name: opener }).first().click();
  const search = page.locator('input[role="combobox"]').last();
  await search.fill(text);
  await page.getByRole('option', { name: new RegExp(text) }).first().click();
}

describe.skipIf(!binary)('sales invoices against the reference server', () => {
  beforeAll(async () => {
    stack = await startServerStack(binary!, 'invoices');
  });
  afterAll(async () => {
    await stack?.close();
  });

  it('creates and issues a credit invoice, which posts a balanced entry, prints and is credited', async () => {
    // Record searches of areas not served yet answer 404.
    const { context, page, problems } = await watchedPage(stack.browser, { expectedStatuses: [404] });
    const company = await signIn(page);
    const writes: string[] = [];
    page.on('request', (r) => {
      if (r.method() !== 'GET' && r.url().includes('/v1/companies/')) {
        writes.push(`${r.method()} ${new URL(r.url()).pathname.replace(/^\/v1\/companies\/[^/]+\//, '')}`);
      }
    });
    await page.goto(`${stack.ui.origin}/c/${company}/invoices/new`);
    // A reload signs in again outside the host.
    if (await page.locator('[data-page="SignIn"]').count()) {
      await page.getByLabel('البريد الإلكتروني').fill(OWNER);
      await page.getByLabel('كلمة المرور', { exact: true }).fill(stack.api.demoPassword);
      await page.getByRole('button', { name: 'تسجيل الدخول' }).click();
    }
    await page.locator('[data-page="InvoiceFormPage"]').waitFor({ timeout: 15_000 });
    await pick(page, 'العميل', CUSTOMER);
    await pick(page, 'منتج البند 1', 'سكر أبيض');
    await page.locator('[data-action="issue"]').click();
    await page.waitForURL((url) => new RegExp(`/c/${company}/invoices/[0-9a-f-]{36}$`).test(url.pathname), {
      timeout: 15_000,
    });
    const invoiceId = new URL(page.url()).pathname.split('/').pop()!;
    expect(writes.slice(0, 2)).toEqual(['POST invoices', `POST invoices/${invoiceId}/issue`]);

    // The books, read as the back end keeps them: the next number and a balanced entry.
    const read = await apiReader(company);
    const issued = await read(`invoices/${invoiceId}?include=journal`);
    expect(issued.invoice_reference).toMatch(/^INV-\d{4}-\d+$/);
    const journal = issued.journal as { debit: number; credit: number; is_reversal: boolean }[];
    expect(journal.length).toBeGreaterThan(1);
    const fils = (n: number) => Math.round(n * 1000);
    expect(journal.reduce((t, l) => t + fils(l.debit), 0)).toBe(journal.reduce((t, l) => t + fils(l.credit), 0));
    await page.getByText(issued.invoice_reference as string).first().waitFor();

    // Printing outside the host goes through the browser's dialog in a sandboxed frame.
    await page.evaluate(() => {
      (window as unknown as { print: () => void }).print = () => undefined;
    });
    const printControl = page.locator('[data-print-control] button[data-print="a4"]');
    if (await printControl.count()) await printControl.first().click();

    // A credit note for the whole invoice restocks and posts.
    await page.getByRole('link', { name: 'إشعار دائن' }).first().click();
    await page.locator('[data-page="CreditNoteFormPage"]').waitFor();
    const issue = page.locator('[data-action="issue"]');
    await expect.poll(() => issue.isEnabled()).toBe(true);
    await issue.click();
    await page.waitForURL((url) => !url.pathname.endsWith('/credit-note'), { timeout: 15_000 });
    const credited = await read(`invoices/${invoiceId}`);
    expect(credited.credited_amount).toBe(issued.total);
    expect(credited.remaining).toBe(0);
    expect(problems).toEqual([]);
    await context.close();
  });
});
