// Sales invoices from the UI against the real reference server: a credit
// invoice is created as a draft and issued, gets the next number and a
// balanced journal entry, prints, and is credited in full; the invoice and
// quote pages offer exactly the actions the server lists.
import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { unexpected, watchedPage } from './browser';
import { DEMO_OWNER as OWNER, findServerBinary, startServerStack, submitSignIn, type ServerStack } from './reference-server';

const CUSTOMER = 'شركة الواحة للتموين';
/** The texts of the invoice page's "المزيد" menu, by the action each stands for. */
const MENU_ACTIONS: Readonly<Record<string, string>> = { 'حذف المسودة': 'delete', 'إلغاء المسودة': 'cancel', إلغاء: 'cancel' };
const binary = findServerBinary();
if (!binary) console.warn('invoices.e2e: no reference server binary; skipped');

let stack: ServerStack;

async function signIn(page: Page): Promise<string> {
  await page.goto(`${stack.ui.origin}/signin`);
  await submitSignIn(page, stack.api.demoPassword);
  await page.waitForURL((url) => /^\/c\/[0-9a-f-]{36}\/dashboard$/.test(url.pathname), { timeout: 15_000 });
  await page.locator('[data-page="Dashboard"]').waitFor();
  await page.waitForLoadState('networkidle');
  return /^\/c\/([0-9a-f-]{36})\//.exec(new URL(page.url()).pathname)![1]!;
}

/**
 * Calls the back end with a token of its own. Each call signs in afresh: the
 * browser's next sign-in claims the session and ends older ones.
 */
async function apiReader(company: string): Promise<(path: string, method?: string, body?: unknown) => Promise<Record<string, unknown>>> {
  const { api, settings } = stack;
  const key = (JSON.parse(readFileSync(settings.file, 'utf8')) as { identity_publishable_key: string }).identity_publishable_key;
  return async (path, method = 'GET', body) => {
    const res = await fetch(`${api.origin}/auth/v1/token?grant_type=password`, {
      method: 'POST',
      headers: { apikey: key, 'content-type': 'application/json' },
      body: JSON.stringify({ email: OWNER, password: api.demoPassword }),
    });
    const { access_token: token } = (await res.json()) as { access_token: string };
    const answer = await fetch(`${api.origin}/v1/companies/${company}/${path}`, {
      method,
      headers: { authorization: `Bearer ${token}`, apikey: key, 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    expect(answer.status, `${method} ${path}`).toBeLessThan(300);
    return answer.status === 204 ? {} : ((await answer.json()) as Record<string, unknown>);
  };
}

/** The actions the invoice page offers: its controls' `data-action`, and the entries of its "المزيد" menu. */
async function shownActions(page: Page): Promise<string[]> {
  const detail = page.locator('[data-page="InvoiceDetail"]');
  const names = await detail.locator('[data-action]').evaluateAll((els) => els.map((el) => el.getAttribute('data-action') ?? ''));
  const more = detail.getByRole('button', { name: 'المزيد' });
  if (await more.count()) {
    await more.click();
    for (const text of await page.getByRole('menuitem').allTextContents()) names.push(MENU_ACTIONS[text.trim()] ?? `?${text.trim()}`);
    await page.keyboard.press('Escape');
  }
  return names.sort();
}

/** The lifecycle actions the quote page offers: its enabled controls' `data-action`. */
async function shownQuoteActions(page: Page): Promise<string[]> {
  const toolbar = page.locator('[data-page="QuoteDetailPage"] [role="toolbar"]');
  return (
    await toolbar.locator('[data-action]:not([disabled])').evaluateAll((els) => els.map((el) => el.getAttribute('data-action') ?? ''))
  ).sort();
}

/** Picks the first row a picker offers for `text`. */
async function pick(page: Page, opener: string, text: string): Promise<void> {
  await page.getByRole('button', { name: opener }).first().click();
  const search = page.locator('input[role="combobox"]').last();
  await search.fill(text);
  await page
    .getByRole('option', { name: new RegExp(text) })
    .first()
    .click();
}

/** A page of the company opened by its address; a reload signs in again outside the host. */
async function openByAddress(page: Page, company: string, path: string, pageName: string): Promise<void> {
  await page.goto(`${stack.ui.origin}/c/${company}/${path}`);
  const target = page.locator(`[data-page="${pageName}"]`);
  await page.locator(`[data-page="SignIn"], [data-page="${pageName}"]`).first().waitFor({ timeout: 15_000 });
  if (await page.locator('[data-page="SignIn"]').count()) await submitSignIn(page, stack.api.demoPassword);
  await target.waitFor({ timeout: 15_000 });
}

/** The new-invoice form, opened by its address. */
const openNewInvoice = (page: Page, company: string) => openByAddress(page, company, 'invoices/new', 'InvoiceFormPage');

/** The new-invoice form with a customer and one product line. */
async function fillNewInvoice(page: Page, company: string): Promise<void> {
  await openNewInvoice(page, company);
  await pick(page, 'العميل', CUSTOMER);
  await pick(page, 'منتج البند 1', 'سكر أبيض');
}

describe.skipIf(!binary)('sales invoices against the reference server', () => {
  beforeAll(async () => {
    stack = await startServerStack(binary!, 'invoices', { testMode: true });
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
    await fillNewInvoice(page, company);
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
    await page
      .getByText(issued.invoice_reference as string)
      .first()
      .waitFor();

    // Printing outside the host goes through the browser's dialog in a sandboxed frame.
    await page.evaluate(() => {
      (window as unknown as { print: () => void }).print = () => undefined;
    });
    const printControl = page.locator('[data-print-control] button[data-print="a4"]');
    if (await printControl.count()) await printControl.first().click();

    // A credit note for the whole invoice restocks and posts (the detail settled first,
    // so leaving it aborts nothing).
    await page.waitForLoadState('networkidle');
    await page.getByRole('link', { name: 'إشعار دائن' }).first().click();
    await page.locator('[data-page="CreditNoteFormPage"]').waitFor();
    const issue = page.locator('[data-action="issue"]');
    await expect.poll(() => issue.isEnabled()).toBe(true);
    await issue.click();
    await page.waitForURL((url) => !url.pathname.endsWith('/credit-note'), { timeout: 15_000 });
    const credited = await read(`invoices/${invoiceId}`);
    expect(credited.credited_amount).toBe(issued.total);
    expect(credited.remaining).toBe(0);
    expect(unexpected(problems)).toEqual([]);
    await context.close();
  });

  it('the list finds a number typed in Arabic-Indic digits, labels its date filters and counts once', async () => {
    const { context, page, problems } = await watchedPage(stack.browser, { expectedStatuses: [404] });
    const company = await signIn(page);
    const read = await apiReader(company);
    const rows = (await read('invoices?page_size=100')).data as { invoice_reference: string | null }[];
    const reference = rows.map((r) => r.invoice_reference).find((r): r is string => !!r && /^INV-\d{4}-\d+$/.test(r))!;
    const digits = reference.split('-').pop()!;
    const arabic = digits.replace(/\d/g, (d) => String.fromCharCode(0x0660 + Number(d)));

    await openByAddress(page, company, 'invoices', 'InvoicesList');
    await page.getByRole('searchbox', { name: 'رقم الفاتورة أو اسم العميل' }).fill(arabic);
    await page.waitForURL((url) => url.searchParams.get('q') === digits, { timeout: 10_000 });
    await page
      .getByRole('link', { name: new RegExp(reference) })
      .first()
      .waitFor({ timeout: 10_000 });
    // One count line, with the unit as a plural noun, not the page's title.
    const count = page.locator('[data-pager-count]');
    await expect.poll(() => count.count()).toBe(1);
    expect(await count.textContent()).toMatch(/^عرض \d+–\d+ من \d+ فواتير$/);
    expect(await page.getByText(/^عرض \d+/).count()).toBe(1);

    // The date filters have labels and read dd/mm/yyyy with Arabic-Indic digits.
    const from = page.getByLabel('من تاريخ');
    await from.fill('٠١/٠١/٢٠٢٠');
    await page.waitForURL((url) => url.searchParams.get('from') === '2020-01-01', { timeout: 10_000 });
    await from.blur();
    expect(await from.inputValue()).toBe('01/01/2020');
    expect(await page.getByLabel('إلى تاريخ').count()).toBe(1);
    expect(await page.locator('input[type="date"]:not([aria-hidden="true"])').count()).toBe(0);
    expect(unexpected(problems)).toEqual([]);
    await context.close();
  });

  it('for a linked company shows a rejection as a numbered draft without books, and an accepted resend posts once', async () => {
    const { context, page, problems } = await watchedPage(stack.browser, { expectedStatuses: [404, 409, 422] });
    const company = await signIn(page);
    const api = await apiReader(company);
    await api('settings/jofotara', 'PUT', { client_id: 'e2e-client', secret_key: 'e2e-secret-key', income_source_sequence: '4411' });
    await api('test/jofotara-outcome', 'PUT', { outcome: 'rejected', reasons: ['رقم ضريبي غير صحيح للمشتري'] });
    await fillNewInvoice(page, company);
    await page.locator('[data-action="issue"]').click();
    await page.getByRole('dialog', { name: 'إصدار وإرسال للفوترة الوطنية' }).waitFor();
    await page.locator('[data-action="confirm-issue"]').click();
    // Turned down: the numbered draft opens with its e-invoicing card.
    await page.locator('[data-einv-card="rejected"]').waitFor({ timeout: 15_000 });
    if (process.env.QALAMOR_SCREENSHOTS) await page.screenshot({ path: `${process.env.QALAMOR_SCREENSHOTS}/jofotara-rejected.png` });
    const id = /\/invoices\/([0-9a-f-]{36})$/.exec(new URL(page.url()).pathname)?.[1];
    expect(id).toBeDefined();
    const rejected = await api(`invoices/${id}?include=journal`);
    expect(rejected.invoice_reference).toMatch(/^INV-/);
    expect(rejected.journal).toEqual([]);

    // Resent and accepted: the same number, posted once.
    await api('test/jofotara-outcome', 'PUT', { outcome: 'accepted' });
    await page.getByRole('button', { name: 'أعد الإرسال بالرقم نفسه' }).click();
    const confirm = page.locator('[data-action="confirm-issue"]');
    await confirm.click({ timeout: 2_000 }).catch(() => undefined);
    await page.locator('[data-einv-card="accepted"]').waitFor({ timeout: 15_000 });
    const accepted = await api(`invoices/${id}?include=journal`);
    expect(accepted.invoice_reference).toBe(rejected.invoice_reference);
    const entries = new Set((accepted.journal as { entry_id: string }[]).map((line) => line.entry_id));
    expect(entries.size).toBe(1);
    expect(unexpected(problems)).toEqual([]);
    await context.close();
  });
  it('a manual line keeps every field visible and clickable at 1024, 1280, 390 and 1680 pixels', async () => {
    const { context, page, problems } = await watchedPage(stack.browser, {
      expectedStatuses: [404],
      context: { viewport: { width: 1280, height: 900 } },
    });
    const company = await signIn(page);
    await openNewInvoice(page, company);
    await page.getByRole('button', { name: 'منتج البند 1' }).click();
    await page.getByRole('option', { name: /سطر يدوي بدون صنف/ }).click();
    await page.getByRole('textbox', { name: 'الوصف البند 1', exact: true }).fill('تركيب رفوف حسب الطلب في المستودع الرئيسي');
    const fields = [
      'منتج البند 1',
      'الوصف البند 1',
      'الكمية البند 1',
      'السعر البند 1',
      'نوع الخصم البند 1',
      'الخصم البند 1',
      'الضريبة البند 1',
      'حذف البند 1',
    ];
    for (const width of [1024, 1280, 390, 1680]) {
      await page.setViewportSize({ width, height: 900 });
      // Each field, brought into view, is what a click at its centre reaches, and no two fields overlap.
      const seen = await page.evaluate((labels) => {
        const boxes = labels.map((label) => {
          const el = document.querySelector<HTMLElement>(`[aria-label="${label}"]`);
          if (!el) return { label, hit: false, rect: null };
          el.scrollIntoView({ block: 'center', inline: 'center' });
          const r = el.getBoundingClientRect();
          const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          return {
            label,
            hit: at !== null && (at === el || el.contains(at)),
            rect: { left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX, bottom: r.bottom + scrollY },
          };
        });
        const overlaps: string[] = [];
        for (const a of boxes) {
          for (const b of boxes) {
            if (!a.rect || !b.rect || a.label >= b.label) continue;
            const x = Math.min(a.rect.right, b.rect.right) - Math.max(a.rect.left, b.rect.left);
            const y = Math.min(a.rect.bottom, b.rect.bottom) - Math.max(a.rect.top, b.rect.top);
            if (x > 1 && y > 1) overlaps.push(`${a.label} / ${b.label}`);
          }
        }
        const description = boxes.find((b) => b.label === 'الوصف البند 1')?.rect;
        return {
          missed: boxes.filter((b) => !b.hit).map((b) => b.label),
          overlaps,
          descriptionWidth: description ? description.right - description.left : 0,
          scrollWidth: document.documentElement.scrollWidth,
        };
      }, fields);
      if (process.env.QALAMOR_SCREENSHOTS) {
        await page.locator('section[aria-label="البنود"]').scrollIntoViewIfNeeded();
        await page.screenshot({ path: `${process.env.QALAMOR_SCREENSHOTS}/manual-line-${width}.png` });
      }
      expect(seen.missed, `at ${width} px`).toEqual([]);
      expect(seen.overlaps, `at ${width} px`).toEqual([]);
      expect(seen.descriptionWidth, `at ${width} px`).toBeGreaterThanOrEqual(120);
      expect(seen.scrollWidth, `at ${width} px`).toBeLessThanOrEqual(width);
    }
    expect(unexpected(problems)).toEqual([]);
    await context.close();
  });
  it('the figures typed are the figures sent, a total above the cap is refused before sending, and the issue lands in the books as shown', async () => {
    const { context, page, problems } = await watchedPage(stack.browser, { expectedStatuses: [404] });
    const company = await signIn(page);
    const api = await apiReader(company);
    const writes: string[] = [];
    page.on('request', (r) => {
      if (r.method() !== 'GET' && r.url().includes('/v1/companies/'))
        writes.push(`${r.method()} ${new URL(r.url()).pathname.split('/').slice(4).join('/')}`);
    });
    await openNewInvoice(page, company);
    await pick(page, 'العميل', CUSTOMER);
    await page.getByRole('button', { name: 'منتج البند 1' }).click();
    await page.getByRole('option', { name: /سطر يدوي بدون صنف/ }).click();
    await page.getByRole('textbox', { name: 'الوصف البند 1', exact: true }).fill('خدمة صيانة');
    const quantity = page.getByRole('textbox', { name: 'الكمية البند 1', exact: true });
    const price = page.getByRole('textbox', { name: 'السعر البند 1', exact: true });

    // Above the cap: refused at the price, nothing sent.
    await quantity.fill('');
    await quantity.pressSequentially('1000000');
    await price.pressSequentially('1000000000');
    await page.locator('[data-action="issue"]').click();
    const capText = 'المبلغ يتجاوز الحد الأقصى المسموح به (1,000,000,000.000)';
    await page.locator('[data-blocking]', { hasText: capText }).waitFor();
    expect(await price.getAttribute('aria-invalid')).toBe('true');
    expect(writes.filter((w) => w.startsWith('POST invoices'))).toEqual([]);

    // A fourth decimal never gets in: what shows is what goes.
    await quantity.fill('');
    await quantity.pressSequentially('١٫٢٣٤٥');
    // The fifth key is refused; the text stays as typed until the field is left.
    expect(await quantity.inputValue()).toBe('١٫٢٣٤');
    await quantity.blur();
    expect(await quantity.inputValue()).toBe('1.234');
    await price.fill('');
    await price.pressSequentially('10.1234');
    await price.blur();
    expect(await price.inputValue()).toBe('10.123');
    await page.locator('[data-action="issue"]').click();
    // A company another test linked to JoFotara confirms first.
    await page
      .locator('[data-action="confirm-issue"]')
      .click({ timeout: 2_000 })
      .catch(() => undefined);
    await page.waitForURL((url) => /\/invoices\/[0-9a-f-]{36}$/.test(url.pathname), { timeout: 15_000 });
    const id = new URL(page.url()).pathname.split('/').pop()!;
    const stored = await api(`invoices/${id}`);
    const line = (stored.lines as Record<string, unknown>[])[0]!;
    expect([line.quantity, line.unit_price]).toEqual([1.234, 10.123]);
    // 1.234 × 10.123 = 12.491782 → 12.492, and 16 % of it.
    expect([stored.subtotal, stored.tax_amount, stored.total]).toEqual([12.492, 1.999, 14.491]);
    expect(unexpected(problems)).toEqual([]);
    await context.close();
  });

  it('an issue whose answer is lost is learnt on retry: the same issue is sent again, never a PATCH, and the invoice opens', async () => {
    const { context, page, problems } = await watchedPage(stack.browser, { expectedStatuses: [404, 504] });
    const company = await signIn(page);
    const api = await apiReader(company);
    await api('settings/jofotara', 'PUT', { client_id: 'e2e-client', secret_key: 'e2e-secret-key', income_source_sequence: '4411' });
    await api('test/jofotara-outcome', 'PUT', { outcome: 'accepted' });
    const writes: { call: string; body: Record<string, unknown> | null }[] = [];
    page.on('request', (r) => {
      if (r.method() === 'GET' || !r.url().includes('/v1/companies/')) return;
      const body = r.postData();
      writes.push({
        call: `${r.method()} ${new URL(r.url()).pathname.split('/').slice(4).join('/')}`,
        body: body ? (JSON.parse(body) as Record<string, unknown>) : null,
      });
    });
    // The first issue reaches the server and is done there; its answer never comes back.
    let lost = false;
    await page.route(/\/invoices\/[0-9a-f-]{36}\/issue$/, async (route) => {
      if (lost) return route.continue();
      lost = true;
      await route.fetch();
      await route.fulfill({ status: 504, contentType: 'application/json', body: JSON.stringify({ detail_ar: 'انتهت المهلة' }) });
    });
    await fillNewInvoice(page, company);
    await page.locator('[data-action="issue"]').click();
    await page.locator('[data-action="confirm-issue"]').click();
    await page.getByText('لم نتأكد إن كان الحفظ قد تم').waitFor({ timeout: 15_000 });
    await page.getByRole('button', { name: 'أعد المحاولة' }).click();
    await page.waitForURL((url) => /\/invoices\/[0-9a-f-]{36}$/.test(url.pathname), { timeout: 15_000 });
    const id = new URL(page.url()).pathname.split('/').pop()!;
    expect(writes.map((w) => w.call)).toEqual(['POST invoices', `POST invoices/${id}/issue`, `POST invoices/${id}/issue`]);
    expect(writes[2]!.body?.request_id).toBe(writes[1]!.body?.request_id);
    const issued = await api(`invoices/${id}?include=journal`);
    expect(issued.invoice_reference).toMatch(/^INV-/);
    expect(new Set((issued.journal as { entry_id: string }[]).map((l) => l.entry_id)).size).toBe(1);
    await page.locator('[data-einv-card="accepted"]').waitFor({ timeout: 15_000 });
    expect(unexpected(problems).filter((p) => !p.includes('504'))).toEqual([]);
    await api('test/jofotara-outcome', 'DELETE');
    await context.close();
  });

  it('the invoice page offers exactly the actions the server lists, once issued and once credited', async () => {
    const { context, page, problems } = await watchedPage(stack.browser, { expectedStatuses: [404] });
    const company = await signIn(page);
    const api = await apiReader(company);
    const listed = async (id: string) => ((await api(`invoices/${id}`)).actions as string[]).slice().sort();

    // Issued from the form: the page it lands on. An earlier test may have linked the
    // company, which then confirms before issuing.
    await fillNewInvoice(page, company);
    await page.locator('[data-action="issue"]').click();
    await page
      .locator('[data-action="confirm-issue"]')
      .click({ timeout: 2_000 })
      .catch(() => undefined);
    await page.waitForURL((url) => /\/invoices\/[0-9a-f-]{36}$/.test(url.pathname), { timeout: 15_000 });
    const id = new URL(page.url()).pathname.split('/').pop()!;
    await page.locator('[data-page="InvoiceDetail"] [role="toolbar"]').waitFor();
    await page.waitForLoadState('networkidle');
    const issued = await listed(id);
    expect(issued.length).toBeGreaterThan(0);
    expect(await shownActions(page)).toEqual(issued);

    // The same page after a full credit note: what the server still lists, and no more.
    await page.getByRole('link', { name: 'إشعار دائن' }).first().click();
    await page.locator('[data-page="CreditNoteFormPage"]').waitFor();
    const issue = page.locator('[data-action="issue"]');
    await expect.poll(() => issue.isEnabled()).toBe(true);
    await issue.click();
    await page
      .locator('[data-action="confirm-issue"]')
      .click({ timeout: 2_000 })
      .catch(() => undefined);
    await page.waitForURL((url) => !url.pathname.endsWith('/credit-note'), { timeout: 15_000 });
    await openByAddress(page, company, `invoices/${id}`, 'InvoiceDetail');
    await page.waitForLoadState('networkidle');
    expect(await shownActions(page)).toEqual(await listed(id));
    expect(unexpected(problems)).toEqual([]);
    await context.close();
  });

  it('the quote page offers exactly the actions the server lists, in each state and after a step', async () => {
    const { context, page, problems } = await watchedPage(stack.browser, { expectedStatuses: [404] });
    const company = await signIn(page);
    const api = await apiReader(company);
    const listed = async (id: string) => ((await api(`quotes/${id}`)).actions as string[]).slice().sort();
    const open = async (id: string, status: string) => {
      await openByAddress(page, company, `quotes/${id}`, 'QuoteDetailPage');
      await page.locator(`[data-page="QuoteDetailPage"] [data-status="${status}"]`).waitFor();
      await page.waitForLoadState('networkidle');
    };

    // The demo company holds a quote in each of draft, sent, accepted and converted.
    const rows = (await api('quotes?page_size=50')).data as { id: string; status: string }[];
    const seen = new Set<string>();
    for (const row of rows) {
      if (seen.has(row.status)) continue;
      seen.add(row.status);
      await open(row.id, row.status);
      expect(await shownQuoteActions(page), row.status).toEqual(await listed(row.id));
    }
    expect([...seen].sort()).toEqual(['accepted', 'converted', 'draft', 'sent']);

    // Rejected from the page, the sent quote offers what the server lists for a rejected one.
    const sent = rows.find((r) => r.status === 'sent')!;
    await open(sent.id, 'sent');
    await page.locator('[data-action="reject"]').click();
    await page.locator('[data-page="QuoteDetailPage"] [data-status="rejected"]').waitFor({ timeout: 15_000 });
    await page.waitForLoadState('networkidle');
    const rejected = await listed(sent.id);
    expect(rejected).toContain('reopen');
    expect(await shownQuoteActions(page)).toEqual(rejected);
    expect(unexpected(problems)).toEqual([]);
    await context.close();
  });
});
