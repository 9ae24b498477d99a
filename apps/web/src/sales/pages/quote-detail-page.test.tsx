import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { clearToasts, getToasts } from '@/core/feedback/toast-store';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { CO, companyResource, mountCompanyPage } from '@/sales/testing/company-page';
import { QuoteDetailPage } from './quote-detail-page';

const quote = {
  id: 'q-1',
  uuid: 'pub-q-1',
  quote_reference: 'QT-2026-0003',
  issue_date: '2026-03-01',
  expiry_date: '2026-03-31',
  customer: { id: 'cust-1', name: 'مؤسسة الأمل' },
  lines: [{ id: 'l1', description: 'خدمة تركيب', quantity: 1, unit_price: 50, tax_rate: 16 }],
  total: 58,
};

beforeEach(() => clearToasts());
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const mount = () => mountCompanyPage('quotes/:id', 'quotes/q-1', <QuoteDetailPage />);
const convertButton = () => screen.getByRole('button', { name: 'تحويل إلى فاتورة' }) as HTMLButtonElement;

it('a sent quote cannot be converted until the customer accepts it; marking it accepted posts the status', async () => {
  const seen = stubFetch((req) =>
    req.method === 'POST' ? json(200, {}) : json(200, { ...quote, status: 'sent', actions: ['edit', 'accept', 'reject'] }),
  );
  mount();
  await screen.findByText('مُرسل');
  expect(convertButton().disabled).toBe(true);
  expect(screen.getByText('يُحوَّل العرض إلى فاتورة بعد أن يقبله العميل — علّمه مقبولاً أولاً.')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'قبله العميل' }));
  await waitFor(() => expect(getToasts().map((t) => t.text)).toContain('عُلِّم مقبولاً'));
  const post = seen.find((r) => r.method === 'POST')!;
  expect([companyResource(post.path), JSON.parse(String(post.body))]).toEqual(['quotes/q-1/status', { status: 'accepted' }]);
});

it('converts under one invoice id: a second press after a lost answer sends the same id', async () => {
  let n = 0;
  const seen = stubFetch((req) => {
    if (req.method === 'POST') {
      return ++n === 1 ? json(502, { detail_ar: 'x' }) : json(200, { invoice: { id: 'inv-77', invoice_reference: 'INV-2026-0077' } });
    }
    return json(200, { ...quote, status: 'accepted', actions: ['edit', 'convert'] });
  });
  const view = mount();
  await screen.findByText('مقبول');
  fireEvent.click(convertButton());
  await waitFor(() => expect(seen.filter((r) => r.method === 'POST')).toHaveLength(1));
  await waitFor(() => expect(convertButton().disabled).toBe(false));
  fireEvent.click(convertButton());
  await waitFor(() => expect(view.router.state.location.pathname).toBe(`/c/${CO}/invoices/inv-77`));
  const ids = seen.filter((r) => r.method === 'POST').map((r) => JSON.parse(String(r.body)).invoice_id);
  expect(ids).toHaveLength(2);
  expect(ids[0]).toBe(ids[1]);
  expect(getToasts().map((t) => t.text)).toContain('أُنشئت مسودة الفاتورة INV-2026-0077');
});

/** The toolbar's controls, by their text. */
const toolbar = () =>
  Array.from(screen.getByRole('toolbar', { name: 'إجراءات العرض' }).querySelectorAll('button, a'))
    .map((el) => el.textContent?.trim() ?? '')
    .filter((t) => t !== '');

it.each<[string, Record<string, unknown>, string[]]>([
  [
    'a draft the owner may send and delete',
    { status: 'draft', actions: ['edit', 'send', 'delete'] },
    ['علّمه مُرسلاً', 'تحويل إلى فاتورة', 'تعديل', 'حذف المسودة'],
  ],
  ['a rejected quote', { status: 'rejected', actions: ['edit', 'reopen'] }, ['أعد فتحه', 'تعديل']],
  ['a sent quote a reader sees', { status: 'sent', actions: [] }, []],
  ['an answer without actions', { status: 'draft' }, []],
])('%s offers exactly what the server lists', async (_name, answer, want) => {
  stubFetch(() => json(200, { ...quote, ...answer }));
  mount();
  await screen.findByRole('toolbar', { name: 'إجراءات العرض' });
  const lifecycle = ['علّمه مُرسلاً', 'قبله العميل', 'رفضه العميل', 'أعد فتحه', 'تحويل إلى فاتورة', 'تعديل', 'حذف المسودة'];
  expect(toolbar().filter((t) => lifecycle.includes(t))).toEqual(want);
  expect(screen.queryByText('يُحوَّل العرض إلى فاتورة بعد أن يقبله العميل — علّمه مقبولاً أولاً.') !== null).toBe(
    want.includes('تحويل إلى فاتورة'),
  );
});
