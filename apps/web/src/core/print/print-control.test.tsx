import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CompanyProvider } from '@/core/company/company-context';
import { clearToasts, getToasts } from '@/core/feedback/toast-store';
import { AccountProvider } from '@/core/session/account';
import type { Me } from '@/core/api/me';
import { deferred, json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { invoiceDoc } from '@/lib/documents/sales-builders';
import { invoiceSourceOf } from '@/lib/documents/sales-source';
import { SAMPLE_INVOICE, SAMPLE_PRINT_CONTEXT } from '@/lib/documents/testing/sample-records';
import { resetDeviceCache } from '@/lib/host/device';
import { PRINTER_NOT_FOUND_AR } from '@/lib/host/strings';
import { installFakeHost, removeFakeHost } from '@/lib/host/testing';
import { grownFrameHeight, previewScale } from './preview-size';
import { PrintControl } from './print-control';
import { PrintPreview } from './print-preview';
import { RowPrint } from './row-print';
import { DEVICE_SETTINGS_LINK_AR, ROW_LOAD_FAILED_AR } from './strings';

const CO = '5b0e7c1e-8a51-4f0c-9a3e-2d6f1b7c9e40';
const me: Me = { user: { id: 'u1', email: 'a@b.example' }, companies: [{ id: CO, name: 'Alnoor', role: 'owner' }] };

function mount(children: ReactNode) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <AccountProvider account={me}>
        <MemoryRouter initialEntries={[`/c/${CO}/invoices`]}>
          <Routes>
            <Route path="/c/:companyId/invoices" element={<CompanyProvider companyId={CO}>{children}</CompanyProvider>} />
          </Routes>
        </MemoryRouter>
      </AccountProvider>
    </QueryClientProvider>,
  );
}

function answerApi(extra: (path: string) => Response | null = () => null) {
  return stubFetch((req) => {
    const other = extra(req.path);
    if (other) return other;
    if (req.path.endsWith('/settings/print-context')) return json(200, SAMPLE_PRINT_CONTEXT);
    return new Response('', { status: 404 });
  });
}

beforeEach(() => {
  clearToasts();
  resetDeviceCache();
});
afterEach(() => {
  cleanup();
  removeFakeHost();
  vi.unstubAllGlobals();
});

const build = (ctx: Parameters<typeof invoiceDoc>[1], thermal: boolean) => invoiceDoc(invoiceSourceOf(SAMPLE_INVOICE), ctx, thermal);

describe('the print control in the desktop host', () => {
  it('prints A4 silently on the device printer with self-contained HTML', async () => {
    answerApi();
    const host = installFakeHost({ device_settings_get: () => ({ receipt_printer: 'Bar' }), print_html_driver: () => null });
    mount(<PrintControl build={build} filename="فاتورة INV" />);
    const button = screen.getByRole('button', { name: 'طباعة' });
    await waitFor(() => expect((button as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(button);
    await waitFor(() => expect(host.callsOf('print_html_driver')).toHaveLength(1));
    const args = host.callsOf('print_html_driver')[0] as { html: string; paper: object; printer: string };
    expect(args.paper).toEqual({ width_mm: 210, height_mm: 297, margin_mm: 0 });
    expect(args.printer).toBe('Bar');
    // The font files are not there (404): their rules are dropped, nothing remote is left.
    expect(args.html).not.toMatch(/url\(http/);
    expect(args.html).toContain('INV-2026-001042');
    expect(screen.queryByRole('button', { name: 'حراري 80 مم' })).toBeNull();
  });

  it('shows a device error as it stands, with the way to the device settings', async () => {
    answerApi();
    installFakeHost({
      device_settings_get: () => ({ receipt_printer: 'Bar' }),
      print_html_driver: () => {
        throw '{"code":"printer_not_found"}';
      },
    });
    mount(<PrintControl build={build} filename="x" thermal />);
    expect(screen.getByRole('button', { name: 'حراري 80 مم' }).getAttribute('title')).toBe('إيصال حراري بعرض 80 ملم');
    const button = screen.getByRole('button', { name: 'طباعة' });
    await waitFor(() => expect((button as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(button);
    await waitFor(() => expect(getToasts()).toHaveLength(1));
    expect(getToasts()[0]).toMatchObject({ kind: 'error', text: PRINTER_NOT_FOUND_AR, action: { label: DEVICE_SETTINGS_LINK_AR } });
    await waitFor(() => expect((button as HTMLButtonElement).disabled).toBe(false));
  });

  it('keeps its buttons disabled while the print context loads', async () => {
    const reply = deferred<Response>();
    stubFetch(() => reply.promise);
    mount(<PrintControl build={build} filename="x" thermal />);
    for (const b of screen.getAllByRole('button')) expect((b as HTMLButtonElement).disabled).toBe(true);
    reply.resolve(json(200, SAMPLE_PRINT_CONTEXT));
    await waitFor(() => expect((screen.getByRole('button', { name: 'طباعة' }) as HTMLButtonElement).disabled).toBe(false));
  });
});

describe('row printing', () => {
  it('says the document could not be loaded when its record fails', async () => {
    const seen = answerApi((path) => (path.includes('/invoices/') ? json(500, { code: 'internal' }) : null));
    installFakeHost({ device_settings_get: () => ({ receipt_printer: 'Bar' }), print_html_driver: () => null });
    vi.spyOn(console, 'error').mockImplementation(() => {});
    mount(<RowPrint kind="invoice" id="b7f3f0a2-6d7e-4d1c-8a2b-3c4d5e6f7a8b" />);
    const button = screen.getByRole('button', { name: 'طباعة' });
    await waitFor(() => expect((button as HTMLButtonElement).disabled).toBe(false));
    fireEvent.click(button);
    await waitFor(() => expect(getToasts().map((t) => t.text)).toEqual([ROW_LOAD_FAILED_AR]));
    expect(seen.some((r) => r.path === `/v1/companies/${CO}/invoices/b7f3f0a2-6d7e-4d1c-8a2b-3c4d5e6f7a8b`)).toBe(true);
  });
});

describe('the print preview', () => {
  it('shows the document with its guides in a frame that runs no script', async () => {
    answerApi();
    mount(
      <PrintPreview
        build={(ctx) => invoiceDoc(invoiceSourceOf(SAMPLE_INVOICE), { ...ctx, settings: { invoice: { letterhead: true } } }, false)}
      />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'معاينة الطباعة' }));
    const frame = (await screen.findByTitle('معاينة المستند')) as HTMLIFrameElement;
    expect(frame.getAttribute('sandbox')).toBe('allow-same-origin');
    expect(frame.className).toContain('pointer-events-none');
    expect(frame.style.width).toBe('800px');
    expect(frame.getAttribute('srcdoc')).toContain('رأس الورق المطبوع — 63 مم');
    fireEvent.click(screen.getByRole('button', { name: 'إخفاء المعاينة' }));
    expect(screen.queryByTitle('معاينة المستند')).toBeNull();
  });

  it('offers a retry when the document cannot be built', async () => {
    answerApi();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    let fail = true;
    mount(
      <PrintPreview build={(ctx) => (fail ? Promise.reject(new Error('no')) : invoiceDoc(invoiceSourceOf(SAMPLE_INVOICE), ctx, false))} />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'معاينة الطباعة' }));
    expect((await screen.findByRole('alert')).textContent).toContain('تعذّر تجهيز المعاينة.');
    fail = false;
    fireEvent.click(screen.getByRole('button', { name: 'إعادة المحاولة' }));
    expect(await screen.findByTitle('معاينة المستند')).toBeTruthy();
  });
});

describe('the preview frame size', () => {
  it.each([
    [1130, 900, false, 1130],
    [1130, 1132, false, 1130],
    [1130, 1500, false, 1500],
    [640, 420, true, 420],
    [640, 643, true, 640],
  ])('from %i with a document of %i (roll %s) grows to %i', (current, scroll, roll, want) => {
    expect(grownFrameHeight(current, scroll, roll)).toBe(want);
  });

  it.each([
    [400, 800, false, 0.5],
    [1200, 800, false, 1],
    [1200, 302, true, 1.4],
    [302, 302, true, 1],
  ])('in %i px a %i px frame (roll %s) is scaled by %f', (available, width, roll, want) => {
    expect(previewScale(available, width, roll)).toBe(want);
  });
});
