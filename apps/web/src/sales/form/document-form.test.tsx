import { act, cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clearToasts, getToasts } from '@/core/feedback/toast-store';
import { draftKey, resetDrafts } from '@/core/session/drafts';
import { json, stubFetch, type SeenRequest } from '@/lib/api/testing/fetch-stub';
import { newLine } from '@/lib/money';
import { CO, companyResource, mountCompanyPage } from '@/sales/testing/company-page';
import { InvoiceFormPage } from '@/sales/pages/invoice-form-page';
import { draftText, newFormState, type DocFormState } from './logic/form-state';

const ctx = { settings: { registered: true, defaultTax: 16 }, exportDoc: false };
const customer = { id: 'cust-1', name: 'مؤسسة الأمل' };

function draft(more: Partial<DocFormState> = {}): DocFormState {
  return {
    ...newFormState('inv-client-1', '2026-03-10', ctx, 'row-1'),
    customer,
    lines: [{ ...newLine('row-1', ctx), description: 'خدمة تركيب', quantity: 2, unit_price: 50, price_typed: true, manual: true }],
    ...more,
  };
}

function seed(linked: boolean | null) {
  return {
    company: { company_incomplete: false, use_warehouse_in_sales: false, jofotara_linked: linked },
    numbering: { invoice: { preview: 'INV-2026-0042' } },
    tax_settings: { is_sales_tax_registered: true, default_tax_rate: 16 },
    print: { show_unit: false },
    period_lock: { closed_through: null },
    products: [],
  };
}

type Answer = (req: SeenRequest, body: Record<string, unknown> | null) => Response | undefined;

function backend(linked: boolean | null, answer: Answer) {
  return stubFetch((req) => {
    const path = companyResource(req.path);
    const body = typeof req.body === 'string' ? (JSON.parse(req.body) as Record<string, unknown>) : null;
    const own = answer(req, body);
    if (own) return own;
    if (path === 'screens/invoice-form') return json(200, seed(linked));
    if (path === 'treasury-accounts')
      return json(200, {
        data: [{ id: 'box-1', kind: 'cash', name: 'الصندوق الرئيسي', code: '1110-01', balance: 10, is_default: true, is_active: true }],
      });
    if (path.startsWith('customers/')) return json(200, { id: 'cust-1', name: 'مؤسسة الأمل', balance: 0, payment_terms: 30 });
    return json(200, { data: [] });
  });
}

const writes = (seen: SeenRequest[]) =>
  seen
    .filter((r) => r.method !== 'GET')
    .map((r) => [r.method, companyResource(r.path), typeof r.body === 'string' ? JSON.parse(r.body) : null] as const);

function mount(state: DocFormState | null) {
  if (state) localStorage.setItem(draftKey('invoice', CO), draftText(state));
  return mountCompanyPage('invoices/new', 'invoices/new', <InvoiceFormPage />);
}

beforeEach(() => {
  localStorage.clear();
  resetDrafts();
  clearToasts();
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('saving from the invoice form', () => {
  it('a credit invoice is created as a draft, then issued; the local draft goes and the invoice opens', async () => {
    const seen = backend(false, (req) => {
      const path = companyResource(req.path);
      if (req.method === 'POST' && path === 'invoices') return json(201, { id: 'inv-client-1', invoice_reference: null });
      if (req.method === 'POST' && path === 'invoices/inv-client-1/issue')
        return json(200, { id: 'inv-client-1', invoice_reference: 'INV-2026-0042' });
      return undefined;
    });
    const view = mount(draft());
    expect(await screen.findByText('استعدنا مسودتك المحفوظة على هذا الجهاز')).toBeTruthy();
    const issue = await screen.findByRole('button', { name: 'إصدار' });
    await waitFor(() => expect((issue as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(issue);
    await waitFor(() => expect(view.router.state.location.pathname).toBe(`/c/${CO}/invoices/inv-client-1`));
    const sent = writes(seen);
    expect(sent.map(([m, p]) => `${m} ${p}`)).toEqual(['POST invoices', 'POST invoices/inv-client-1/issue']);
    expect(sent[0]![2]).toMatchObject({
      id: 'inv-client-1',
      is_draft: true,
      payment_type: 'credit',
      customer_id: 'cust-1',
      due_date: '2026-04-09',
    });
    expect(typeof sent[1]![2].request_id).toBe('string');
    expect(getToasts().map((t) => t.text)).toContain('صدرت الفاتورة INV-2026-0042');
    expect(localStorage.getItem(draftKey('invoice', CO))).toBeNull();
  });

  it('a cash invoice is issued with one create', async () => {
    const seen = backend(false, (req) => {
      if (req.method === 'POST' && companyResource(req.path) === 'invoices')
        return json(201, { id: 'inv-client-1', invoice_reference: 'INV-2026-0043' });
      return undefined;
    });
    const view = mount(draft({ paymentType: 'cash', cashAccount: 'box-1', customer: null }));
    const issue = await screen.findByRole('button', { name: 'إصدار' });
    await waitFor(() => expect((issue as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(issue);
    await waitFor(() => expect(view.router.state.location.pathname).toBe(`/c/${CO}/invoices/inv-client-1`));
    const sent = writes(seen);
    expect(sent).toHaveLength(1);
    expect(sent[0]![2]).toMatchObject({ is_draft: false, payment_type: 'cash', cash_account_id: 'box-1', customer_id: null });
    expect('due_date' in sent[0]![2]).toBe(false);
  });

  it('Ctrl+S shows the first blocking problem and sends nothing; a linked company confirms before issuing', async () => {
    const seen = backend(true, () => undefined);
    mount(draft({ customer: null }));
    await screen.findByRole('button', { name: 'إصدار وإرسال' });
    await waitFor(() => expect((screen.getByRole('button', { name: 'حفظ مسودة' }) as HTMLButtonElement).disabled).toBe(false));
    await act(async () => {
      fireEvent.keyDown(document, { key: 's', ctrlKey: true });
    });
    expect(await screen.findByText('اختر العميل — البيع الآجل يحتاج حساب عميل', { selector: '[data-blocking]' })).toBeTruthy();
    expect(writes(seen)).toHaveLength(0);
    cleanup();

    const next = backend(true, () => undefined);
    mount(draft());
    await screen.findByRole('button', { name: 'إصدار وإرسال' });
    await waitFor(() => expect((screen.getByRole('button', { name: 'إصدار وإرسال' }) as HTMLButtonElement).disabled).toBe(false));
    await act(async () => {
      fireEvent.keyDown(document, { key: 'Enter', ctrlKey: true });
    });
    const dialog = await screen.findByRole('dialog', { name: 'إصدار وإرسال للفوترة الوطنية' });
    expect(dialog.textContent).toContain('إن رُفض أو لم يصل الرد يبقى مسودة مرقَّمة تفتحها لتصحيحها وإعادة إرسالها.');
    // Shortcuts are ignored while a dialog is open.
    await act(async () => {
      fireEvent.keyDown(document, { key: 's', ctrlKey: true });
    });
    expect(writes(next)).toHaveLength(0);
  });

  it('after a create with no answer the retry sends the same id, and an id conflict goes on with PATCH then issue', async () => {
    let creates = 0;
    const seen = backend(false, (req) => {
      const path = companyResource(req.path);
      if (req.method === 'POST' && path === 'invoices') {
        creates++;
        return creates === 1
          ? json(504, { detail_ar: 'انتهت المهلة' })
          : json(409, { code: 'idempotency_conflict', detail_ar: 'المعرّف مستخدم' });
      }
      if (req.method === 'GET' && path === 'invoices/inv-client-1') return json(200, { id: 'inv-client-1', status: 'draft' });
      if (req.method === 'PATCH' && path === 'invoices/inv-client-1') return json(200, { id: 'inv-client-1' });
      if (req.method === 'POST' && path === 'invoices/inv-client-1/issue') return json(200, { invoice_reference: 'INV-2026-0044' });
      return undefined;
    });
    const view = mount(draft());
    const issue = await screen.findByRole('button', { name: 'إصدار' });
    await waitFor(() => expect((issue as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(issue);
    expect(await screen.findByText('لم نتأكد إن كان الحفظ قد تم')).toBeTruthy();
    const retry = (await screen.findByRole('button', { name: 'أعد المحاولة' })) as HTMLButtonElement;
    await waitFor(() => expect(retry.disabled).toBe(false));
    fireEvent.click(retry);
    await waitFor(() => expect(view.router.state.location.pathname).toBe(`/c/${CO}/invoices/inv-client-1`));
    expect(writes(seen).map(([m, p, b]) => `${m} ${p} ${b?.id ?? ''}`)).toEqual([
      'POST invoices inv-client-1',
      'POST invoices inv-client-1',
      'PATCH invoices/inv-client-1 ',
      'POST invoices/inv-client-1/issue ',
    ]);
  });
  it('after an issue with no answer the retry reads the invoice and sends the same issue again, never a PATCH', async () => {
    let issues = 0;
    const seen = backend(true, (req) => {
      const path = companyResource(req.path);
      if (req.method === 'POST' && path === 'invoices') return json(201, { id: 'inv-client-1', invoice_reference: null });
      if (req.method === 'POST' && path === 'invoices/inv-client-1/issue') {
        issues++;
        return issues === 1
          ? json(504, { detail_ar: 'انتهت المهلة' })
          : json(200, { id: 'inv-client-1', invoice_reference: 'INV-2026-0045', replayed: true });
      }
      if (req.method === 'GET' && path === 'invoices/inv-client-1') {
        return json(200, { id: 'inv-client-1', status: 'issued', invoice_reference: 'INV-2026-0045', can_edit: false });
      }
      if (req.method === 'PATCH') return json(409, { code: 'business_rule', detail_ar: 'قبلتها الفوترة الإلكترونية' });
      return undefined;
    });
    const view = mount(draft());
    const issue = await screen.findByRole('button', { name: 'إصدار وإرسال' });
    await waitFor(() => expect((issue as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(issue);
    const dialog = await screen.findByRole('dialog', { name: 'إصدار وإرسال للفوترة الوطنية' });
    fireEvent.click(dialog.querySelector('[data-action="confirm-issue"]')!);
    expect(await screen.findByText('لم نتأكد إن كان الحفظ قد تم')).toBeTruthy();
    const retry = (await screen.findByRole('button', { name: 'أعد المحاولة' })) as HTMLButtonElement;
    await waitFor(() => expect(retry.disabled).toBe(false));
    fireEvent.click(retry);
    await waitFor(() => expect(view.router.state.location.pathname).toBe(`/c/${CO}/invoices/inv-client-1`));
    const sent = writes(seen);
    expect(sent.map(([m, p]) => `${m} ${p}`)).toEqual([
      'POST invoices',
      'POST invoices/inv-client-1/issue',
      'POST invoices/inv-client-1/issue',
    ]);
    expect(sent[2]![2].request_id).toBe(sent[1]![2].request_id);
    // The invoice is read before the issue is sent again.
    const read = seen.findIndex((r) => r.method === 'GET' && companyResource(r.path) === 'invoices/inv-client-1');
    const reissue = seen.findLastIndex((r) => r.method === 'POST');
    expect(read).toBeGreaterThan(-1);
    expect(read).toBeLessThan(reissue);
    expect(getToasts().map((t) => t.text)).toContain('صدرت الفاتورة INV-2026-0045 وأُرسلت للفوترة الإلكترونية');
  });

  it("a 422 on lines[0].quantity marks that row's quantity until the quantity changes", async () => {
    backend(false, (req) => {
      if (req.method === 'POST' && companyResource(req.path) === 'invoices') {
        return json(422, { title: 'بيانات غير صالحة', fields: [{ path: 'lines[0].quantity', message: 'at most three decimals' }] });
      }
      return undefined;
    });
    mount(
      draft({
        lines: [
          { ...newLine('row-empty', ctx) },
          { ...newLine('row-1', ctx), description: 'خدمة تركيب', quantity: 2, unit_price: 50, price_typed: true, manual: true },
        ],
      }),
    );
    const save = await screen.findByRole('button', { name: 'حفظ مسودة' });
    await waitFor(() => expect((save as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(save);
    // The empty first row is not sent: lines[0] is the second row.
    const quantity = (await screen.findByRole('textbox', { name: 'الكمية البند 2' })) as HTMLInputElement;
    await waitFor(() => expect(quantity.getAttribute('aria-invalid')).toBe('true'));
    const text = document.getElementById(quantity.getAttribute('aria-describedby')!.split(' ')[0]!);
    expect(text?.textContent).toBe('قيمة غير صالحة — راجعها');
    expect(screen.getByRole('textbox', { name: 'الكمية البند 1' }).getAttribute('aria-invalid')).toBeNull();
    fireEvent.focus(quantity);
    fireEvent.change(quantity, { target: { value: '3' } });
    await waitFor(() => expect(quantity.getAttribute('aria-invalid')).toBeNull());
  });
});
