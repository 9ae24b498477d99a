import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clearToasts, getToasts } from '@/core/feedback/toast-store';
import { json, stubFetch, type SeenRequest } from '@/lib/api/testing/fetch-stub';
import { companyResource, mountCompanyPage } from '@/sales/testing/company-page';
import { InvoiceDetail } from './invoice-detail';

const base = {
  id: 'inv-9',
  uuid: 'pub-9',
  type: 'standard',
  customer: { id: 'cust-1', name: 'مؤسسة الأمل' },
  issue_date: '2026-03-01',
  due_date: '2026-03-31',
  payment_type: 'credit',
  lines: [{ id: 'l1', description: 'خدمة تركيب', quantity: 2, unit_price: 50, tax_rate: 16, line_total: 100, tax_amount: 16 }],
  subtotal: 100,
  tax_amount: 16,
  total: 116,
  paid_amount: 0,
};

function backend(record: Record<string, unknown>, write: (req: SeenRequest, body: Record<string, unknown>) => Response) {
  return stubFetch((req) => {
    const path = companyResource(req.path);
    if (req.method !== 'GET') return write(req, JSON.parse(String(req.body ?? '{}')));
    if (path === 'invoices/inv-9') return json(200, record);
    if (path === 'screens/invoice-form') return json(200, { company: { jofotara_linked: true } });
    if (path === 'settings/print-context') return json(200, { company: { name: 'Alnoor' }, print_settings: {} });
    return json(200, { data: [] });
  });
}

const ISSUED_ACTIONS = ['mark_sent', 'cancel', 'credit', 'record_payment', 'resend_einvoice'];

const sends = (seen: SeenRequest[]) =>
  seen.filter((r) => r.method === 'POST').map((r) => [companyResource(r.path), JSON.parse(String(r.body))] as const);
const mount = () => mountCompanyPage('invoices/:id', 'invoices/inv-9', <InvoiceDetail />);

beforeEach(() => clearToasts());
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('JoFotara on the invoice page', () => {
  it('a timeout during "إعادة الإرسال للفوترة" and a second press send the same request id', async () => {
    let n = 0;
    const seen = backend(
      { ...base, status: 'issued', invoice_reference: 'INV-2026-0009', jofotara: { status: 'not_submitted' }, actions: ISSUED_ACTIONS },
      () => (++n === 1 ? json(504, { detail_ar: 'انتهت المهلة' }) : json(200, { replayed: false })),
    );
    mount();
    const resend = await screen.findByRole('button', { name: 'إعادة الإرسال للفوترة' });
    fireEvent.click(resend);
    await waitFor(() => expect(getToasts().map((t) => t.text)).toContain('لم يكتمل الإرسال — التفاصيل في بطاقة الفوترة الإلكترونية'));
    await waitFor(() => expect((screen.getByRole('button', { name: 'إعادة الإرسال للفوترة' }) as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(screen.getByRole('button', { name: 'إعادة الإرسال للفوترة' }));
    await waitFor(() => expect(getToasts().map((t) => t.text)).toContain('أُرسلت للفوترة الإلكترونية'));
    const posted = sends(seen);
    expect(posted.map(([p]) => p)).toEqual(['invoices/inv-9/jofotara/resend', 'invoices/inv-9/jofotara/resend']);
    expect(posted[0]![1].request_id).toBe(posted[1]![1].request_id);
  });

  it('issuing a draft that JoFotara rejects shows the reasons and the warning, and hides issuing', async () => {
    const seen = backend(
      { ...base, status: 'draft', jofotara: { status: 'not_submitted' }, can_edit: true, actions: ['edit', 'issue', 'delete', 'cancel'] },
      () =>
        json(422, {
          code: 'jofotara_rejected',
          request_id: 'req-abcdef12',
          detail_ar: 'الرقم الضريبي للمشتري غير صحيح | وحدة القياس غير معروفة\nتحقق من بيانات العميل',
        }),
    );
    mount();
    fireEvent.click(await screen.findByRole('button', { name: 'إصدار وإرسال' }));
    const box = await screen.findByText('رفضت الفوترة الوطنية المستند');
    const section = box.closest('section')!;
    expect(Array.from(section.querySelectorAll('li')).map((li) => li.textContent)).toEqual([
      'الرقم الضريبي للمشتري غير صحيح',
      'وحدة القياس غير معروفة',
    ]);
    expect(section.textContent).toContain('تحقق من بيانات العميل');
    expect(section.textContent).toContain('رمز الدعم: req-abcd');
    expect(sends(seen)).toHaveLength(1);
    expect(sends(seen)[0]![0]).toBe('invoices/inv-9/issue');
  });

  it('a numbered draft after a rejection resends under the same number, and an accepted invoice shows its card', async () => {
    const seen = backend(
      {
        ...base,
        status: 'draft',
        is_numbered_draft: true,
        invoice_reference: 'INV-2026-0010',
        jofotara: { status: 'rejected', error: 'التاريخ غير صالح' },
        can_edit: true,
        actions: ['edit', 'issue', 'cancel'],
      },
      () => json(200, { replayed: true }),
    );
    mount();
    expect(await screen.findByText('التاريخ غير صالح. عادت الفاتورة «مسودة مرقّمة» بالرقم نفسه، بلا قيد ولا رصيد حتى تُقبل.')).toBeTruthy();
    expect(screen.getByRole('link', { name: 'أصلح وأعد الإرسال' }).getAttribute('href')).toContain('/invoices/inv-9/edit');
    fireEvent.click(screen.getByRole('button', { name: 'أعد الإرسال بالرقم نفسه' }));
    await waitFor(() => expect(getToasts().map((t) => t.text)).toContain('هذا الإرسال تم من قبل — لم يُرسل شيء جديد'));
    expect(sends(seen)[0]![0]).toBe('invoices/inv-9/jofotara/resend');
    cleanup();

    backend(
      {
        ...base,
        status: 'issued',
        invoice_reference: 'INV-2026-0011',
        jofotara: { status: 'approved' },
        can_credit_note: true,
        actions: ['mark_sent', 'cancel', 'credit', 'record_payment'],
      },
      () => json(200, {}),
    );
    mount();
    expect(await screen.findByText('مفوترة ✓ — أُرسلت وقُبلت وعاد رمز QR. لا تُعدَّل الفاتورة بعد القبول — التصحيح بإشعار دائن.')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'إعادة الإرسال للفوترة' })).toBeNull();
  });

  it('shares an issued invoice on the public web address, and refuses to share a draft', async () => {
    const writeText = vi.fn(async () => undefined);
    vi.stubGlobal('navigator', { ...navigator, clipboard: { writeText } });
    backend({ ...base, status: 'issued', invoice_reference: 'INV-2026-0012', jofotara: { status: 'approved' } }, () => json(200, {}));
    mount();
    fireEvent.click(await screen.findByRole('button', { name: 'مشاركة' }));
    await waitFor(() => expect(writeText).toHaveBeenCalledWith('http://127.0.0.1:5173/view/invoice/pub-9'));
    cleanup();
    backend({ ...base, status: 'draft' }, () => json(200, {}));
    mount();
    fireEvent.click(await screen.findByRole('button', { name: 'مشاركة' }));
    expect(getToasts().map((t) => t.text)).toContain('المسودة لا تُشارَك: أصدر الفاتورة أولاً ثم شاركها.');
  });
});

describe('what the invoice page shows', () => {
  it.each<[string, Record<string, unknown>, string[]]>([
    [
      'every action of an issued invoice',
      { status: 'issued', invoice_reference: 'INV-2026-0014', jofotara: { status: 'not_submitted' }, actions: ISSUED_ACTIONS },
      ISSUED_ACTIONS,
    ],
    [
      'a list without the credit and the payment',
      { status: 'issued', invoice_reference: 'INV-2026-0015', actions: ['mark_sent'] },
      ['mark_sent'],
    ],
    // An older server sends flags but no list: nothing is offered, not a guess.
    ['no list (an older server)', { status: 'draft', can_edit: true, can_cancel: true, can_credit_note: true }, []],
  ])('offers the buttons of %s', async (_name, record, names) => {
    backend({ ...base, ...record }, () => json(200, {}));
    mount();
    await screen.findByRole('button', { name: 'مشاركة' });
    const shown = () => Array.from(document.querySelectorAll('[data-action]'), (el) => el.getAttribute('data-action')).sort();
    // Cancelling and deleting sit in the "المزيد" menu.
    await waitFor(() => expect(shown()).toEqual(names.filter((n) => n !== 'cancel' && n !== 'delete').sort()));
    expect(screen.queryByRole('button', { name: 'المزيد' }) !== null).toBe(names.includes('cancel') || names.includes('delete'));
  });

  it('tells the history in Amman time and keeps a space before a line unit', async () => {
    backend(
      {
        ...base,
        status: 'issued',
        invoice_reference: 'INV-2026-0013',
        jofotara: { status: 'approved' },
        lines: [{ id: 'l1', description: 'كرتونة 12', unit_display: 'كرتونة', quantity: 1, unit_price: 50, tax_rate: 16, line_total: 50 }],
        // 11:33 UTC is 14:33 in Amman.
        events: [{ kind: 'issued', label_ar: 'صدرت', at: '2026-12-31T11:33:00.000Z' }],
      },
      () => json(200, {}),
    );
    mount();
    const event = await screen.findByText('صدرت');
    expect(event.closest('li')?.textContent).toContain('31/12/2026 14:33');
    const cell = screen.getByText('كرتونة 12', { exact: false }).closest('td')!;
    expect(cell.textContent).toBe('كرتونة 12 (كرتونة)');
  });
});
