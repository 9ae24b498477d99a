import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { clearToasts, getToasts } from '@/core/feedback/toast-store';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { companyResource, mountCompanyPage } from '@/sales/testing/company-page';
import { JoFotaraCreditNotePage } from '@/sales/pages/jofotara-credit-note-page';

const UUID = '3f2c1a9e-8b7d-4c6e-9f1a-2b3c4d5e6f70';

beforeEach(() => clearToasts());
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

function fill() {
  fireEvent.click(screen.getByRole('radio', { name: /فاتورة من خارج النظام/ }));
  fireEvent.change(screen.getByLabelText('رقم الفاتورة الأصلية'), { target: { value: 'INV-OLD-17' } });
  fireEvent.change(screen.getByLabelText('معرّف الفاتورة الأصلية (UUID)'), { target: { value: UUID } });
  fireEvent.click(screen.getByRole('radio', { name: 'اسم فقط' }));
  fireEvent.change(screen.getByLabelText('اسم العميل'), { target: { value: 'مؤسسة الأمل' } });
  fireEvent.change(screen.getByLabelText('الوصف البند 1'), { target: { value: 'مرتجع' } });
  const price = screen.getByLabelText('السعر قبل الضريبة البند 1');
  fireEvent.focus(price);
  fireEvent.change(price, { target: { value: '5' } });
  fireEvent.blur(price);
}

it('refuses an original reference with a space before sending', async () => {
  const seen = stubFetch(() => json(200, { data: [] }));
  mountCompanyPage('credit-notes/jofotara', 'credit-notes/jofotara', <JoFotaraCreditNotePage />);
  fill();
  fireEvent.change(screen.getByLabelText('رقم الفاتورة الأصلية'), { target: { value: 'INV OLD 17' } });
  fireEvent.click(screen.getByRole('button', { name: 'إرسال للفوترة الوطنية' }));
  expect((await screen.findAllByText('أدخل رقم الفاتورة الأصلية كما ظهر في الفوترة الوطنية تماماً (بدون مسافات).')).length).toBeGreaterThan(
    0,
  );
  expect(seen.filter((r) => r.method === 'POST')).toHaveLength(0);
});

it('after a send with no answer the form locks, and the retry resends exactly what was sent under the same id', async () => {
  let n = 0;
  const seen = stubFetch((req) => {
    if (req.method === 'POST' && companyResource(req.path) === 'credit-notes/jofotara') {
      return ++n === 1
        ? json(503, { detail_ar: 'الخدمة غير متاحة' })
        : json(201, { id: 'cn-1', reference: 'CN-INV-OLD-17', jofotara_status: 'approved', replayed: false });
    }
    return json(200, { data: [] });
  });
  mountCompanyPage('credit-notes/jofotara', 'credit-notes/jofotara', <JoFotaraCreditNotePage />);
  fill();
  fireEvent.click(screen.getByRole('button', { name: 'إرسال للفوترة الوطنية' }));
  expect(await screen.findByText(/النموذج مقفل على ما أُرسل/)).toBeTruthy();
  expect(screen.getByLabelText('اسم العميل').matches(':disabled')).toBe(true);
  await waitFor(() => expect((screen.getByRole('button', { name: 'إرسال للفوترة الوطنية' }) as HTMLButtonElement).disabled).toBe(false));
  fireEvent.click(screen.getByRole('button', { name: 'إرسال للفوترة الوطنية' }));
  expect(await screen.findByText('قبلت الفوترة الوطنية الإشعار الدائن')).toBeTruthy();
  const bodies = seen.filter((r) => r.method === 'POST').map((r) => String(r.body));
  expect(bodies).toHaveLength(2);
  expect(bodies[1]).toBe(bodies[0]);
  expect(JSON.parse(bodies[0]!)).toMatchObject({
    original_invoice_reference: 'INV-OLD-17',
    credit_note_reference: 'CN-INV-OLD-17',
    customer_name: 'مؤسسة الأمل',
  });
  expect(getToasts().map((t) => t.text)).toContain('أُرسل الإشعار الدائن للفوترة الوطنية');
  expect(screen.getByRole('link', { name: 'افتح الإشعار' }).getAttribute('href')).toContain('/invoices/cn-1');
});

it('an unknown outcome locks the form on the saved credit note, whose id is the request id', async () => {
  const seen = stubFetch((req) =>
    req.method === 'POST' ? json(502, { code: 'jofotara_unknown', detail_ar: 'لا رد' }) : json(200, { data: [] }),
  );
  mountCompanyPage('credit-notes/jofotara', 'credit-notes/jofotara', <JoFotaraCreditNotePage />);
  fill();
  fireEvent.click(screen.getByRole('button', { name: 'إرسال للفوترة الوطنية' }));
  expect(await screen.findByText(/حُفظ الإشعار بالرقم الذي أُخذ له مسودةً/)).toBeTruthy();
  const id = JSON.parse(String(seen.find((r) => r.method === 'POST')!.body)).client_request_id as string;
  expect(screen.getAllByRole('link', { name: 'افتح الإشعار' })[0]!.getAttribute('href')).toContain(`/invoices/${id}`);
  expect(screen.queryByRole('button', { name: 'إرسال للفوترة الوطنية' })).toBeNull();
});

it('opens the credit-note form of ?invoice= at once, and offers the outside source only to owners and admins', () => {
  stubFetch(() => json(200, { data: [] }));
  const view = mountCompanyPage('credit-notes/jofotara', 'credit-notes/jofotara?invoice=inv-3', <JoFotaraCreditNotePage />);
  expect(view.router.state.location.pathname).toMatch(/\/invoices\/inv-3\/credit-note$/);
  cleanup();
  mountCompanyPage('credit-notes/jofotara', 'credit-notes/jofotara', <JoFotaraCreditNotePage />, { role: 'accountant' });
  expect(screen.queryByRole('radio', { name: /فاتورة من خارج النظام/ })).toBeNull();
});
