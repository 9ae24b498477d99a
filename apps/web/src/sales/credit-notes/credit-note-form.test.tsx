import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clearToasts, getToasts } from '@/core/feedback/toast-store';
import { json, stubFetch, type SeenRequest } from '@/lib/api/testing/fetch-stub';
import { CO, companyResource, mountCompanyPage } from '@/sales/testing/company-page';
import { CreditNoteFormPage } from '@/sales/pages/credit-note-form-page';

const invoice = {
  id: 'inv-5',
  type: 'standard',
  status: 'issued',
  invoice_reference: 'INV-2026-0005',
  customer: { id: 'cust-1', name: 'مؤسسة الأمل' },
  issue_date: '2026-02-01',
  jofotara: { status: 'approved' },
  lines: [
    {
      id: 'l1',
      product_id: 'rice',
      description: 'أرز بسمتي',
      quantity: 3,
      unit_price: 3.335,
      tax_rate: 16,
      discount_type: 'percent',
      discount_value: 15,
      discount_amount: 1.501,
    },
    { id: 'l2', product_id: null, description: 'توصيل', quantity: 1, unit_price: 5, tax_rate: 16, discount_amount: 0 },
  ],
  total: 15.665,
};

function backend(more: {
  invoice?: Record<string, unknown>;
  room?: Record<string, unknown>;
  linked?: boolean;
  warehouses?: boolean;
  post?: () => Response;
}) {
  return stubFetch((req) => {
    const path = companyResource(req.path);
    if (req.method === 'POST') return more.post?.() ?? json(201, { id: 'cn-new', invoice_reference: 'CN-2026-0001' });
    if (path === 'invoices/inv-5') return json(200, { ...invoice, ...more.invoice });
    if (path === 'invoices/inv-5/credit-note-room') {
      return json(200, { remaining: 15.665, returnable: { rice: 3 }, original_stock_applies: true, lines: [], ...more.room });
    }
    if (path === 'screens/invoice-form') {
      return json(200, {
        company: { jofotara_linked: more.linked ?? false, use_warehouse_in_sales: more.warehouses ?? false },
        tax_settings: { is_sales_tax_registered: true, default_tax_rate: 16 },
        period_lock: { closed_through: null },
      });
    }
    return json(200, { data: [] });
  });
}

const posted = (seen: SeenRequest[]) => seen.filter((r) => r.method === 'POST').map((r) => JSON.parse(String(r.body)));
const mount = () => mountCompanyPage('invoices/:id/credit-note', 'invoices/inv-5/credit-note', <CreditNoteFormPage />);

function typeQuantity(n: number, value: string) {
  const field = screen.getByLabelText(`الكمية البند ${n}`);
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value } });
  fireEvent.blur(field);
}

beforeEach(() => clearToasts());
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('the credit-note form', () => {
  it('refuses a credit note on a credit note, and on an invoice with nothing left', async () => {
    backend({ invoice: { type: 'credit_note' } });
    mount();
    expect(await screen.findByText('لا يُصدر إشعار دائن على إشعار دائن')).toBeTruthy();
    cleanup();
    backend({ room: { remaining: 0 } });
    mount();
    expect(await screen.findByText('صدرت عليها إشعارات دائنة بكامل قيمتها.')).toBeTruthy();
  });

  it('copies the lines with what is left, shares the line discount as earlier notes left it, and restocks', async () => {
    const seen = backend({
      warehouses: true,
      room: { remaining: 12, returnable: { rice: 2 }, lines: [{ original_item_id: 'l1', credited_quantity: 1, credited_discount: 0.5 }] },
    });
    const view = mount();
    expect(await screen.findByText(/المتاح للإرجاع: 2/)).toBeTruthy();
    typeQuantity(1, '1');
    fireEvent.click(screen.getByRole('button', { name: 'إزالة البند 2' }));
    const issue = screen.getByRole('button', { name: 'إصدار' }) as HTMLButtonElement;
    await waitFor(() => expect(issue.disabled).toBe(false));
    fireEvent.click(issue);
    await waitFor(() => expect(view.router.state.location.pathname).toBe(`/c/${CO}/invoices/cn-new`));
    const [body] = posted(seen);
    expect(body).toMatchObject({ is_draft: false, invoice_discount: null, restock_items: true });
    // Line 1 of 3 with 1.501 off: notes of one unit take 0.500, then 0.501, then 0.500.
    expect(body.lines).toEqual([
      {
        product_id: 'rice',
        description: 'أرز بسمتي',
        quantity: 1,
        unit_price: 3.335,
        tax_rate: 16,
        discount: { type: 'amount', value: 0.501 },
        original_item_id: 'l1',
      },
    ]);
    expect(getToasts().map((t) => t.text)).toContain('صدر الإشعار CN-2026-0001');
  });

  it('blocks a total above the room, and for a linked company an original not accepted, while a draft still saves', async () => {
    backend({ room: { remaining: 5 } });
    mount();
    const first = (await screen.findByRole('button', { name: 'إصدار' })) as HTMLButtonElement;
    await waitFor(() => expect(first.disabled).toBe(false));
    fireEvent.click(first);
    expect(await screen.findByText('قيمة الإشعار أكبر من المتاح (5.000)')).toBeTruthy();
    cleanup();

    const seen = backend({ linked: true, invoice: { jofotara: { status: 'rejected' } } });
    mount();
    expect(await screen.findByText(/لذلك سيرفض النظام أي إشعار دائن إلكتروني عليها/)).toBeTruthy();
    const issue = screen.getByRole('button', { name: 'إصدار وإرسال' }) as HTMLButtonElement;
    await waitFor(() => expect(issue.disabled).toBe(false));
    fireEvent.click(issue);
    expect(
      await screen.findByText('لا يمكن إصدار الإشعار: الفاتورة الأصلية لم تُقبل في الفوترة الوطنية — أرسلها أولاً، أو احفظ الإشعار مسودة.'),
    ).toBeTruthy();
    expect(posted(seen)).toHaveLength(0);
    await waitFor(() => expect((screen.getByRole('button', { name: 'حفظ مسودة' }) as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(screen.getByRole('button', { name: 'حفظ مسودة' }));
    await waitFor(() => expect(posted(seen)).toHaveLength(1));
    expect(posted(seen)[0].is_draft).toBe(true);
  });
  it("a 422 on a line marks that row's field as sent until its value changes", async () => {
    backend({
      post: () =>
        json(422, { title: 'بيانات غير صالحة', fields: [{ path: 'lines[1].unit_price', message: 'السعر أكبر من سعر الفاتورة الأصلية' }] }),
    });
    mount();
    await screen.findByLabelText('الكمية البند 2');
    const draft = screen.getByRole('button', { name: 'حفظ مسودة' }) as HTMLButtonElement;
    await waitFor(() => expect(draft.disabled).toBe(false));
    fireEvent.click(draft);
    expect(await screen.findByText('السعر أكبر من سعر الفاتورة الأصلية')).toBeTruthy();
    const price = screen.getByLabelText('السعر البند 2');
    expect(price.getAttribute('aria-invalid')).toBe('true');
    expect(screen.getByLabelText('السعر البند 1').getAttribute('aria-invalid')).toBeNull();
    fireEvent.focus(price);
    fireEvent.change(price, { target: { value: '4' } });
    await waitFor(() => expect(screen.queryByText('السعر أكبر من سعر الفاتورة الأصلية')).toBeNull());
  });
});
