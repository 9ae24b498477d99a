import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CompanyProvider } from '@/core/company/company-context';
import { AccountProvider } from '@/core/session/account';
import type { Me } from '@/core/api/me';
import { deferred, json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { SETUP_HIDDEN_KEY } from '../logic/setup-hidden';
import { Dashboard } from './dashboard';

const CO = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';

const me: Me = {
  user: { id: 'u1', email: 'laila@alnoor.example', full_name: 'ليلى الخطيب' },
  companies: [
    { id: CO, name: 'Alnoor', name_ar: 'شركة النور', role: 'custom', city: 'عمان', permissions: ['invoices.view', 'payments.view'] },
  ],
};

// What this role sees: no cash, payables, cheques or stock figures, and blocks for invoices only.
function answer(range: string, salesTotal: number) {
  return {
    range,
    period: { range, from: '2026-01-02', to: '2026-01-15' },
    data: {
      setup: { done: 1, total: 4, next: { title: 'أضف أول منتج', href: '/products/new' } },
      attention: [
        { kind: 'einv_rejected', tone: 'danger', title: 'فاتورة مرفوضة', detail: 'INV-9', action: { label: 'افتح', href: '/invoices/i9' } },
        { kind: 'cheque_in_due', tone: 'warning', title: 'شيك يستحق اليوم', href: 'https://elsewhere.example/x' },
      ],
      sales: { total: salesTotal, count: 3 },
      collections: { total: 500, count: 1 },
      sales_series: [],
      recent_documents: [],
    },
    blocks: {
      receivables: { total: 300, overdue: 120, customers: 2 },
      einvoicing: { connected: false, approved: 1, submitted: 1, rejected: 0, not_submitted: 2, last_rejected: null },
    },
  };
}

function LocationProbe() {
  return <output data-testid="search">{useLocation().search}</output>;
}

function mount(path = `/c/${CO}/dashboard`) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <AccountProvider account={me}>
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            <Route
              path="/c/:companyId/dashboard"
              element={
                <CompanyProvider companyId={CO}>
                  <Dashboard />
                  <LocationProbe />
                </CompanyProvider>
              }
            />
          </Routes>
        </MemoryRouter>
      </AccountProvider>
    </QueryClientProvider>,
  );
}

function card(name: string): HTMLElement | null {
  return document.querySelector(`[data-card="${name}"]`);
}

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('Dashboard', () => {
  it('shows the cards its answer holds and the actions the role may take', async () => {
    const seen = stubFetch(() => json(200, answer('14days', 1500)));
    mount();
    await waitFor(() => expect(card('sales')).not.toBeNull());

    expect(seen[0]!.path).toBe(`/v1/companies/${CO}/screens/dashboard`);
    expect(Object.fromEntries(seen[0]!.url.searchParams)).toEqual({
      range: '14days',
      blocks: 'cash,receivables,aging,top_debtors,low_stock,einvoicing',
    });

    const present = ['setup', 'attention', 'receivables', 'sales', 'sales-collections', 'einvoicing', 'recent-documents'];
    const absent = [
      'cash',
      'cheques-due',
      'payables',
      'aging',
      'best-sellers',
      'appointments',
      'low-stock',
      'top-debtors',
      'invoice-counts',
    ];
    expect(present.filter((c) => card(c) === null)).toEqual([]);
    expect(absent.filter((c) => card(c) !== null)).toEqual([]);

    expect(card('sales')!.textContent).toContain('المبيعات · آخر 14 يوماً');
    expect(card('sales-collections')!.textContent).toContain('33.3%');
    expect(card('einvoicing')!.textContent).toContain('غير متصل');
    expect(card('recent-documents')!.textContent).toContain('لا مستندات بعد');
    // Only in-app paths from the answer become links.
    const attention = within(card('attention')!);
    expect(attention.getByRole('link', { name: 'افتح' }).getAttribute('href')).toBe(`/c/${CO}/invoices/i9`);
    expect(attention.getAllByRole('link')).toHaveLength(1);

    expect(screen.getByRole('heading', { level: 1 }).textContent).toMatch(/^(صباح|مساء) الخير، ليلى$/);
    expect(screen.queryByRole('link', { name: 'مصروف' })).toBeNull();
    expect(screen.getByRole('link', { name: 'سند قبض' }).getAttribute('href')).toBe(`/c/${CO}/receipts/new`);
    expect(screen.getByRole('link', { name: 'فاتورة جديدة' }).getAttribute('href')).toBe(`/c/${CO}/invoices/new`);

    fireEvent.click(screen.getByRole('button', { name: 'إخفاء قائمة البدء' }));
    expect(card('setup')).toBeNull();
    expect(localStorage.getItem(SETUP_HIDDEN_KEY + CO)).toBe('1');
  });

  it('renders nothing for a block or figure the answer leaves out', async () => {
    // A back end that cannot compute sales or ages yet leaves them out rather than sending zero.
    stubFetch(() =>
      json(200, {
        range: '14days',
        period: { range: '14days', from: '2026-01-02', to: '2026-01-15' },
        data: { attention: [], sales: { count: 2 }, collections: { total: 40, count: 1 }, invoice_counts: { draft: 1 } },
        blocks: { aging: null, receivables: { total: 10, customers: 1 } },
      }),
    );
    mount();
    await waitFor(() => expect(card('sales-collections')).not.toBeNull());
    const absent = ['sales', 'aging', 'best-sellers', 'recent-documents', 'cash', 'payables', 'cheques-due', 'einvoicing'];
    expect(absent.filter((c) => card(c) !== null)).toEqual([]);
    const against = card('sales-collections')!;
    expect(against.querySelector('[data-figure="collections"]')!.textContent).toContain('40.000');
    expect(against.querySelector('[data-figure="sales"]')).toBeNull();
    expect(against.querySelector('[data-figure="ratio"]')).toBeNull();
    expect(
      within(card('invoice-counts')!)
        .getAllByRole('link')
        .map((a) => a.textContent),
    ).toEqual(['مسودات1']);
    // No overdue figure was sent: the receivables card says nothing about lateness.
    expect(card('receivables')!.textContent).not.toContain('منها متأخرة');
    expect(document.body.textContent).not.toContain('لا مستندات بعد');
    expect(document.body.textContent).not.toContain('لا مبيعات كافية');
  });

  it('asks for the chosen period, keeping the previous one dimmed until it arrives', async () => {
    const month = deferred<Response>();
    const seen = stubFetch((req) => (req.url.searchParams.get('range') === 'month' ? month.promise : json(200, answer('14days', 1500))));
    mount();
    await waitFor(() => expect(card('sales')).not.toBeNull());

    fireEvent.change(screen.getByLabelText('فترة المبيعات'), { target: { value: 'month' } });
    await waitFor(() => expect(seen).toHaveLength(2));
    expect(seen[1]!.url.searchParams.get('range')).toBe('month');
    expect(screen.getByTestId('search').textContent).toBe('?range=month');
    expect(card('sales')!.textContent).toContain('آخر 14 يوماً');
    expect(document.querySelector('[data-dashboard-cards]')!.closest('[aria-busy="true"]')).not.toBeNull();

    await act(async () => month.resolve(json(200, answer('month', 4200))));
    await waitFor(() => expect(card('sales')!.textContent).toContain('المبيعات · آخر 30 يوماً'));
    expect(document.querySelector('[aria-busy="true"]')).toBeNull();
  });

  it('shows the load-error state with a retry that asks again', async () => {
    const seen = stubFetch((_req, i) => (i === 0 ? json(500, { code: 'internal' }) : json(200, answer('year', 9))));
    mount(`/c/${CO}/dashboard?range=year`);
    fireEvent.click(await screen.findByRole('button', { name: 'أعد المحاولة' }));
    await waitFor(() => expect(card('sales')).not.toBeNull());
    expect(seen.map((r) => r.url.searchParams.get('range'))).toEqual(['year', 'year']);
    expect(card('sales')!.textContent).toContain('هذه السنة');
  });
});
