import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AuthTestProvider, type AuthValue } from '@/core/auth/auth-provider';
import { AccountProvider } from '@/core/session/account';
import type { Me, MeCompany } from '@/core/api/me';
import { json, stubFetch, type SeenRequest } from '@/lib/api/testing/fetch-stub';
import { AppShell } from './app-shell';

const A = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';
const B = '1a2b3c4d-5e6f-4a1b-8c2d-3e4f5a6b7c8d';

function account(first: Partial<MeCompany>): Me {
  return {
    user: { id: 'u1', email: 'sara@alnoor.example', full_name: 'سارة النمر' },
    companies: [
      { id: A, name: 'Al Noor', name_ar: 'شركة النور', role: 'owner', city: 'عمان', modules: null, ...first },
      { id: B, name: 'Second', name_ar: 'الفرع الثاني', role: 'accountant', modules: null },
    ],
  };
}

function Where() {
  return <span data-testid="where">{useLocation().pathname}</span>;
}

const auth: AuthValue = {
  status: 'signed_in',
  user: null,
  signIn: vi.fn(),
  signOut: vi.fn(async () => undefined),
} as unknown as AuthValue;

function mount(me: Me, path = `/c/${A}/invoices`) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <QueryClientProvider client={client}>
      <AuthTestProvider value={auth}>
        <AccountProvider account={me}>
          <MemoryRouter initialEntries={[path]}>
            <Routes>
              <Route path="/c/:companyId" element={<AppShell palette={[]} />}>
                <Route path="*" element={<Where />} />
              </Route>
            </Routes>
          </MemoryRouter>
        </AccountProvider>
      </AuthTestProvider>
    </QueryClientProvider>,
  );
}

let seen: SeenRequest[];
beforeEach(() => {
  localStorage.clear();
  // A wide window: the full rail with labels.
  vi.stubGlobal('matchMedia', (query: string) => ({
    matches: query.includes('min-width'),
    addEventListener: () => undefined,
    removeEventListener: () => undefined,
  }));
  seen = stubFetch((req) =>
    req.path.endsWith('/notifications')
      ? json(200, {
          data: [
            { id: 'n1', title: 'x', is_read: false },
            { id: 'n2', title: 'y', is_read: false },
          ],
        })
      : json(200, {}),
  );
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('AppShell', () => {
  it('filters the navigation by role and marks the current item and its group open', async () => {
    mount(account({ role: 'cashier', modules: ['pos'] }));
    const rail = screen.getByRole('complementary', { name: 'القائمة الرئيسية' });
    const links = within(rail)
      .getAllByRole('link')
      .map((a) => a.textContent);
    expect(links).toContain('الرئيسية');
    expect(links).not.toContain('الفواتير');
    expect(
      within(rail)
        .getByRole('button', { name: /نقاط البيع/ })
        .getAttribute('aria-expanded'),
    ).toBe('false');
    expect(within(rail).getByText('الكاشير · عمان')).toBeTruthy();
  });

  it('opens the active group by itself and remembers groups the user opens', () => {
    mount(account({}), `/c/${A}/invoices/new`);
    const rail = screen.getByRole('complementary', { name: 'القائمة الرئيسية' });
    const sales = within(rail).getByRole('button', { name: /المبيعات وإدارة العملاء/ });
    expect(sales.getAttribute('aria-expanded')).toBe('true');
    expect(within(rail).getByRole('link', { name: 'الفواتير' }).getAttribute('aria-current')).toBe('page');
    fireEvent.click(within(rail).getByRole('button', { name: /المشتريات/ }));
    expect(JSON.parse(localStorage.getItem('qalamor.nav.open') ?? '[]')).toEqual(['purchases']);
  });

  it('shows the unread count on the bell', async () => {
    mount(account({}));
    await waitFor(() => expect(screen.getAllByRole('link', { name: 'الإشعارات — 2 جديدة' }).length).toBeGreaterThan(0));
    const call = seen.find((r) => r.path.endsWith('/notifications'))!;
    expect(call.url.search).toBe('?unread=true&limit=20');
  });

  it('moves through the create menu with the keyboard and gives focus back on Tab', async () => {
    mount(account({ role: 'cashier', modules: ['pos'] }));
    const button = screen.getAllByRole('button', { name: /إنشاء/ })[0]!;
    fireEvent.click(button);
    const menu = await screen.findByRole('menu', { name: 'إنشاء جديد' });
    const items = within(menu).getAllByRole('menuitem');
    // A cashier creates customers and products, nothing else.
    expect(items.map((i) => i.textContent)).toEqual(['عميل', 'منتج']);
    fireEvent.keyDown(menu, { key: 'End' });
    expect(document.activeElement).toBe(items[1]);
    fireEvent.keyDown(menu, { key: 'ArrowDown' });
    expect(document.activeElement).toBe(items[0]);
    items[0]!.focus();
    fireEvent.keyDown(menu, { key: 'Tab' });
    expect(screen.queryByRole('menu')).toBeNull();
    expect(document.activeElement).toBe(button);
  });

  it('traps focus in the drawer, closes it on Escape and restores focus', async () => {
    mount(account({}));
    const opener = screen.getByRole('button', { name: 'القائمة' });
    opener.focus();
    fireEvent.click(opener);
    const drawer = screen.getByRole('dialog', { name: 'القائمة الرئيسية' });
    expect(drawer.contains(document.activeElement)).toBe(true);
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it('switches company from the switcher to its dashboard', async () => {
    mount(account({}));
    fireEvent.click(screen.getAllByRole('button', { name: /شركة النور/ })[0]!);
    fireEvent.click(await screen.findByRole('menuitem', { name: /الفرع الثاني/ }));
    expect(screen.getByTestId('where').textContent).toBe(`/c/${B}/dashboard`);
  });

  it('titles the document from the navigation match', async () => {
    mount(account({}), `/c/${A}/inventory/transfer`);
    await waitFor(() => expect(document.title).toBe('الجرد والتحويل · المخزون والمستودعات · قلمور'));
  });

  it('gates an unnamed company: the app is inert until the name is saved', async () => {
    seen = stubFetch((req) => (req.method === 'PATCH' ? json(200, {}) : json(200, { data: [] })));
    mount(account({ name: 'My Company', name_ar: 'شركتي', city: null }));
    const gate = screen.getByRole('dialog', { name: 'أكمل بيانات شركتك' });
    expect(document.querySelector('[data-page="AppShell"]')!.hasAttribute('inert')).toBe(true);
    fireEvent.click(within(gate).getByRole('button', { name: 'حفظ والمتابعة' }));
    expect(within(gate).getByText('يرجى إدخال اسم الشركة أو النشاط (2 إلى 120 حرفاً)')).toBeTruthy();
    expect(within(gate).getByText('يرجى اختيار نوع النشاط')).toBeTruthy();
    fireEvent.change(within(gate).getByLabelText('اسم الشركة أو النشاط'), { target: { value: 'مخبز الأمل' } });
    fireEvent.change(within(gate).getByLabelText('نوع النشاط'), { target: { value: 'restaurant' } });
    fireEvent.change(within(gate).getByLabelText('المدينة'), { target: { value: 'إربد' } });
    await act(async () => {
      fireEvent.click(within(gate).getByRole('button', { name: 'حفظ والمتابعة' }));
    });
    const patch = await waitFor(() => seen.find((r) => r.method === 'PATCH')!);
    expect(patch.path).toBe(`/v1/companies/${A}/settings/company`);
    expect(JSON.parse(String(patch.body))).toEqual({
      name_ar: 'مخبز الأمل',
      business_type: 'restaurant',
      name: 'مخبز الأمل',
      province: 'إربد',
    });
  });
});
