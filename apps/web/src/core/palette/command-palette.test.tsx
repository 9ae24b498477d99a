import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CompanyProvider } from '@/core/company/company-context';
import { Toaster } from '@/core/feedback/toaster';
import { AccountProvider } from '@/core/session/account';
import type { Me } from '@/core/api/me';
import { json, stubFetch, type Handler } from '@/lib/api/testing/fetch-stub';
import { NAVIGATION_PALETTE, QUICK_CREATE_PALETTE } from './entries';
import { PaletteProvider, usePalette } from './palette-provider';

const CO = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';
const SOURCES = [NAVIGATION_PALETTE, QUICK_CREATE_PALETTE];

const me: Me = {
  user: { id: 'u1', email: 'owner@alnoor.example' },
  companies: [{ id: CO, name: 'Alnoor', name_ar: 'شركة النور', role: 'owner', modules: null }],
};

function Shell() {
  const palette = usePalette();
  const location = useLocation();
  return (
    <div>
      <button type="button" onClick={palette.open}>
        opener
      </button>
      <span data-testid="path">{location.pathname + location.search}</span>
    </div>
  );
}

function mount(handler: Handler) {
  const seen = stubFetch(handler);
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <AccountProvider account={me}>
        <MemoryRouter initialEntries={[`/c/${CO}/dashboard`]}>
          <Routes>
            <Route
              path="/c/:companyId/*"
              element={
                <CompanyProvider companyId={CO}>
                  <PaletteProvider sources={SOURCES}>
                    <Shell />
                  </PaletteProvider>
                </CompanyProvider>
              }
            />
          </Routes>
        </MemoryRouter>
      </AccountProvider>
      <Toaster />
    </QueryClientProvider>,
  );
  return seen;
}

const input = () => screen.getByRole('combobox');
const optionTitles = () =>
  within(screen.getByRole('listbox'))
    .queryAllByRole('option')
    .map((o) => o.firstChild?.textContent);

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('CommandPalette', () => {
  it('opens on Ctrl+K, filters as one types, and opens the entry chosen with the arrows in the company', () => {
    mount(() => json(404, { code: 'not_found' }));
    const opener = screen.getByRole('button', { name: 'opener' });
    opener.focus();
    expect(screen.queryByRole('dialog')).toBeNull();

    const shortcut = fireEvent.keyDown(window, { key: 'k', code: 'KeyK', ctrlKey: true });
    expect(shortcut).toBe(false); // the browser's own use of the keys is prevented
    const dialog = screen.getByRole('dialog');
    expect(dialog.getAttribute('aria-modal')).toBe('true');
    expect(document.activeElement).toBe(input());

    fireEvent.change(input(), { target: { value: 'فاتورة' } });
    expect(optionTitles().slice(0, 2)).toEqual(['فاتورة جديدة', 'فاتورة شراء جديدة']);
    expect(optionTitles()).toContain('الفواتير');

    const [first, second] = within(dialog).getAllByRole('option');
    expect(input().getAttribute('aria-activedescendant')).toBe(first!.id);
    fireEvent.keyDown(input(), { key: 'ArrowDown' });
    expect(input().getAttribute('aria-activedescendant')).toBe(second!.id);
    expect(second!.getAttribute('aria-selected')).toBe('true');
    fireEvent.keyDown(input(), { key: 'Enter' });

    expect(screen.getByTestId('path').textContent).toBe(`/c/${CO}/purchases/new`);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it('wraps the arrows, closes on Escape and on the backdrop, and gives focus back to the opener', () => {
    mount(() => json(404, {}));
    const opener = screen.getByRole('button', { name: 'opener' });
    opener.focus();
    fireEvent.click(opener);
    const options = within(screen.getByRole('listbox')).getAllByRole('option');
    fireEvent.keyDown(input(), { key: 'ArrowUp' });
    expect(input().getAttribute('aria-activedescendant')).toBe(options[options.length - 1]!.id);

    fireEvent.keyDown(input(), { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(opener);

    fireEvent.click(opener);
    fireEvent.mouseDown(screen.getByTestId('palette-backdrop'));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(opener);

    // Ctrl+K toggles: a second press closes it.
    fireEvent.keyDown(window, { key: 'k', ctrlKey: true });
    expect(screen.getByRole('dialog')).toBeTruthy();
    fireEvent.keyDown(window, { key: 'k', ctrlKey: true });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('stays shut under another modal dialog, whose focus trap it would break', () => {
    mount(() => json(404, {}));
    const gate = document.createElement('div');
    gate.setAttribute('role', 'dialog');
    gate.setAttribute('aria-modal', 'true');
    document.body.append(gate);
    try {
      fireEvent.keyDown(window, { key: 'k', ctrlKey: true });
      expect(screen.getAllByRole('dialog')).toEqual([gate]);
    } finally {
      gate.remove();
    }
    fireEvent.keyDown(window, { key: 'ن', code: 'KeyK', metaKey: true });
    expect(screen.getAllByRole('dialog')).toHaveLength(1);
    expect(screen.getAllByRole('dialog')[0]).not.toBe(gate);
  });

  it('lists found records after the local entries and leaves failed groups empty without a word', async () => {
    const seen = mount((req) => {
      if (req.path.endsWith('/invoices')) {
        return json(200, { data: [{ id: 'i1', reference: 'INV-7', customer_name: 'حليب الشمال', total: 5 }] });
      }
      return req.path.endsWith('/products') ? json(500, {}) : json(404, { code: 'not_found' });
    });
    fireEvent.keyDown(window, { key: 'k', ctrlKey: true });
    fireEvent.change(input(), { target: { value: 'حليب' } });

    await waitFor(() => expect(optionTitles()).toContain('INV-7'));
    expect(optionTitles()).toEqual(['INV-7', 'ابحث في الفواتير عن «حليب»', 'ابحث في العملاء عن «حليب»', 'ابحث في المنتجات عن «حليب»']);
    expect(seen.map((r) => `${r.path}${r.url.search}`).sort()).toEqual(
      ['customers', 'invoices', 'products', 'suppliers'].map((g) => `/v1/companies/${CO}/${g}?q=${encodeURIComponent('حليب')}&limit=3`),
    );
    expect(screen.queryByRole('alert')).toBeNull();
    expect(document.body.textContent).not.toMatch(/تعذّر|خطأ|لم نجد/);
  });

  it('says only "لا نتائج" when nothing matches and every search fails', async () => {
    const seen = mount(() => json(404, { code: 'not_found' }));
    fireEvent.keyDown(window, { key: 'k', ctrlKey: true });
    fireEvent.change(input(), { target: { value: 'zzqx' } });
    await waitFor(() => expect(screen.getByRole('status').textContent).toBe('لا نتائج'));
    expect(seen).toHaveLength(4);
    expect(optionTitles()).toEqual(['ابحث في الفواتير عن «zzqx»', 'ابحث في العملاء عن «zzqx»', 'ابحث في المنتجات عن «zzqx»']);
    expect(screen.queryByRole('alert')).toBeNull();
    expect(document.body.textContent).not.toMatch(/تعذّر|خطأ|لم نجد/);
  });
});
