import { cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { clearToasts, getToasts } from '@/core/feedback/toast-store';
import { resetPageSizes } from '@/core/api/page-size';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { companyResource, mountCompanyPage } from '@/sales/testing/company-page';
import { InvoicesList } from './invoices-list';

const rows = [
  { id: 'd1', type: 'standard', status: 'draft', invoice_reference: 'DRAFT-1', customer_name: 'مؤسسة الأمل', total: 10 },
  {
    id: 'd2',
    type: 'standard',
    status: 'draft',
    is_numbered_draft: true,
    invoice_reference: 'INV-2026-0003',
    customer_name: 'مؤسسة الأمل',
    total: 20,
    jofotara_status: 'rejected',
  },
  {
    id: 'i1',
    type: 'standard',
    status: 'issued',
    invoice_reference: 'INV-2026-0004',
    customer_name: 'شركة البيان',
    total: 30,
    paid_amount: 0,
    due_date: '2099-01-01',
  },
];

beforeEach(() => {
  localStorage.clear();
  resetPageSizes();
  clearToasts();
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

it('reads its filters from the URL, shows the cards and tab counts, and deletes only unnumbered drafts', async () => {
  const deleted: string[] = [];
  const seen = stubFetch((req) => {
    const path = companyResource(req.path);
    if (req.method === 'DELETE') {
      deleted.push(path);
      return json(204);
    }
    if (path === 'invoices') {
      return json(200, {
        data: rows,
        total: 3,
        summary: { remaining: 30, overdue_amount: 0, overdue_count: 0, cheques_pending_amount: 0, needs_fix_count: 1, total: 30 },
        tab_counts: { all: 3, unpaid: 1, overdue: 0, draft: 2, paid_by_cheque: 0 },
      });
    }
    return json(200, { company: { jofotara_linked: true } });
  });
  mountCompanyPage('invoices', 'invoices?view=draft&status=nonsense&type=standard', <InvoicesList />);
  expect(await screen.findAllByText('INV-2026-0004')).not.toHaveLength(0);
  const list = seen.find((r) => companyResource(r.path) === 'invoices')!;
  expect(Object.fromEntries(list.url.searchParams)).toMatchObject({
    view: 'draft',
    type: 'standard',
    include: 'attention,tab_counts,flags',
  });
  expect(list.url.searchParams.has('status')).toBe(false);
  expect(screen.getByRole('tab', { name: /مسودات/ }).textContent).toContain('2');
  expect(screen.getAllByText('مرفوضة — أُعيدت مسودة').length).toBeGreaterThan(1);

  const table = screen.getByRole('table', { name: 'الفواتير' });
  for (const checkbox of within(table).getAllByRole('checkbox', { name: 'تحديد الصف' })) fireEvent.click(checkbox);
  expect(screen.getByText('2 من المحدد ليست مسودات غير مرقّمة فلن تُحذف.')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'حذف المسودات المحددة (1)' }));
  fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'حذف' }));
  await waitFor(() => expect(getToasts().map((t) => t.text)).toContain('حُذفت 1 مسودة'));
  expect(deleted).toEqual(['invoices/d1']);
});
