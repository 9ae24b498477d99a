import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CompanyProvider } from '@/core/company/company-context';
import { clearToasts, getToasts } from '@/core/feedback/toast-store';
import { AccountProvider } from '@/core/session/account';
import type { Me } from '@/core/api/me';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { DEFAULT_DEVICE_SETTINGS, type DeviceSettings } from '@/lib/device/device-settings';
import { SAMPLE_PRINT_CONTEXT } from '@/lib/documents/testing/sample-records';
import { resetDeviceCache } from '@/lib/host/device';
import { installFakeHost, removeFakeHost, type FakeCommand } from '@/lib/host/testing';
import { customWidthOf, customWidthValid, isDirty, paperModeOf, printerOptions, recordToStore } from './device-settings-form';
import { SettingsPage, shownSection } from './settings-page';
import * as S from './strings';

const CO = '5b0e7c1e-8a51-4f0c-9a3e-2d6f1b7c9e40';

function account(role: string): Me {
  return { user: { id: 'u1', email: 'a@b.example' }, companies: [{ id: CO, name: 'Alnoor', role }] };
}

function mount(section: string, role = 'owner') {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <AccountProvider account={account(role)}>
        <MemoryRouter initialEntries={[`/c/${CO}/settings/${section}`]}>
          <Routes>
            <Route
              path="/c/:companyId/settings/:section"
              element={
                <CompanyProvider companyId={CO}>
                  <SettingsPage />
                </CompanyProvider>
              }
            />
          </Routes>
        </MemoryRouter>
      </AccountProvider>
    </QueryClientProvider>,
  );
}

const QUEUES = [
  { name: 'Bar', display_name: 'Bar POS-80', port: 'usb', is_default: false },
  { name: 'Office', display_name: 'Office Laser', port: 'net', is_default: true },
];

function host(stored: Partial<DeviceSettings>, extra: Record<string, FakeCommand> = {}) {
  let current = { ...DEFAULT_DEVICE_SETTINGS, ...stored };
  return installFakeHost({
    device_settings_get: () => current,
    device_settings_set: (args) => {
      current = (args as { settings: DeviceSettings }).settings;
      return null;
    },
    printer_list: () => QUEUES,
    device_id_hash: () => 'ab12cd34'.padEnd(64, '0'),
    kick_drawer: () => null,
    print_html_driver: () => null,
    ...extra,
  });
}

const saveButton = () => screen.getByRole('button', { name: S.SAVE_AR }) as HTMLButtonElement;
const ready = () => screen.findByText(S.PRINTER_CAPTION_AR);

beforeEach(() => {
  clearToasts();
  resetDeviceCache();
  stubFetch((req) => (req.path.endsWith('/settings/print-context') ? json(200, SAMPLE_PRINT_CONTEXT) : new Response('', { status: 404 })));
});
afterEach(() => {
  cleanup();
  removeFakeHost();
  vi.unstubAllGlobals();
});

describe('the device settings page', () => {
  it('outside the desktop shows only its absent text', () => {
    mount('device');
    expect(screen.getByText(S.DEVICE_ABSENT_AR)).toBeTruthy();
    expect(screen.queryByRole('button', { name: S.SAVE_AR })).toBeNull();
  });

  it('says so when the settings cannot be read', async () => {
    installFakeHost({
      device_settings_get: () => {
        throw 'io_error';
      },
      printer_list: () => QUEUES,
    });
    mount('device');
    expect(await screen.findByText(S.DEVICE_READ_FAILED_AR)).toBeTruthy();
  });

  it('opens a stored 72 mm in custom mode; switching to 80 and saving stores 80', async () => {
    const fake = host({ receipt_printer: 'Bar', paper_width_mm: 72 });
    mount('device');
    await ready();
    expect((screen.getByRole('radio', { name: S.PAPER_CUSTOM_AR }) as HTMLInputElement).checked).toBe(true);
    expect((screen.getByLabelText(S.CUSTOM_WIDTH_AR) as HTMLInputElement).value).toBe('72');
    expect(saveButton().disabled).toBe(true);
    fireEvent.click(screen.getByRole('radio', { name: S.PAPER_80_AR }));
    expect(screen.getByText(S.UNSAVED_AR)).toBeTruthy();
    fireEvent.click(saveButton());
    await waitFor(() => expect(fake.callsOf('device_settings_set')).toHaveLength(1));
    expect(fake.callsOf('device_settings_set')[0]).toEqual({
      settings: { ...DEFAULT_DEVICE_SETTINGS, receipt_printer: 'Bar', paper_width_mm: 80, print_method: 'driver' },
    });
    await waitFor(() => expect(getToasts().map((t) => t.text)).toContain(S.SAVED_AR));
    expect(screen.queryByText(S.UNSAVED_AR)).toBeNull();
  });

  it('disables saving while the custom width is empty and says the range', async () => {
    host({ receipt_printer: 'Bar' });
    mount('device');
    await ready();
    fireEvent.click(screen.getByRole('radio', { name: S.PAPER_CUSTOM_AR }));
    const field = screen.getByLabelText(S.CUSTOM_WIDTH_AR) as HTMLInputElement;
    expect(field.value).toBe('72');
    expect(saveButton().disabled).toBe(false);
    fireEvent.change(field, { target: { value: '' } });
    expect(saveButton().disabled).toBe(true);
    expect(field.getAttribute('aria-invalid')).toBe('true');
    expect(screen.getByText(S.CUSTOM_WIDTH_HINT_AR).className).toContain('text-red-600');
  });

  it('pre-fills the default queue: dirty, tests disabled until saved', async () => {
    const fake = host({});
    mount('device');
    await ready();
    expect((screen.getByLabelText(S.RECEIPT_PRINTER_AR) as HTMLSelectElement).value).toBe('Office');
    expect(screen.getByText(S.PREFILLED_AR)).toBeTruthy();
    expect(screen.getByText(S.SAVE_FIRST_AR)).toBeTruthy();
    for (const name of [S.TEST_RECEIPT_AR, S.TEST_A4_AR, S.DRAWER_TEST_AR]) {
      expect((screen.getByRole('button', { name }) as HTMLButtonElement).disabled).toBe(true);
    }
    fireEvent.click(saveButton());
    await waitFor(() => expect(fake.callsOf('device_settings_set')).toHaveLength(1));
    await waitFor(() => expect((screen.getByRole('button', { name: S.TEST_A4_AR }) as HTMLButtonElement).disabled).toBe(false));
    expect(screen.queryByText(S.SAVE_FIRST_AR)).toBeNull();
  });

  it('keeps a stored queue that is gone, marked, with its error', async () => {
    host({ receipt_printer: 'Gone' });
    mount('device');
    await ready();
    const select = screen.getByLabelText(S.RECEIPT_PRINTER_AR) as HTMLSelectElement;
    expect([...select.options].map((o) => o.text)).toEqual([
      S.CHOOSE_PRINTER_AR,
      'Office Laser (الافتراضية)',
      'Bar POS-80',
      'Gone (غير متوفرة)',
    ]);
    expect(screen.getAllByText(S.MISSING_PRINTER_AR)).toHaveLength(1);
  });

  it('kicks the drawer with the saved pin and printer, and shows the support code', async () => {
    const fake = host({ receipt_printer: 'Bar', drawer_pin: 'pin5' });
    mount('device');
    await ready();
    expect(await screen.findByText('ab12cd34')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: S.DRAWER_TEST_AR }));
    await waitFor(() => expect(fake.callsOf('kick_drawer')).toEqual([{ printer: 'Bar', pin: 'pin5' }]));
    await waitFor(() => expect(getToasts().map((t) => t.text)).toContain(S.DRAWER_SENT_AR));
  });

  it('disables the drawer trigger while no pin is chosen', async () => {
    host({ receipt_printer: 'Bar' });
    mount('device');
    await ready();
    const group = screen.getByRole('radiogroup', { name: S.OPENS_ON_AR });
    for (const radio of within(group).getAllByRole('radio')) expect((radio as HTMLInputElement).disabled).toBe(true);
  });

  it('prints the A4 test page on the A4 printer and says so', async () => {
    const fake = host({ receipt_printer: 'Bar', a4_printer: 'Office' });
    mount('device');
    await ready();
    fireEvent.click(screen.getByRole('button', { name: S.TEST_A4_AR }));
    await waitFor(() => expect(fake.callsOf('print_html_driver')).toHaveLength(1));
    const job = fake.callsOf('print_html_driver')[0] as { html: string; printer: string; paper: object };
    expect(job.printer).toBe('Office');
    expect(job.paper).toEqual({ width_mm: 210, height_mm: 297, margin_mm: 0 });
    expect(job.html).toContain('الطابعة: <bdi>Office Laser</bdi>');
    await waitFor(() => expect(getToasts().map((t) => t.text)).toContain(S.TEST_A4_SENT_AR));
  });
});

describe('the settings frame', () => {
  it.each<[string, string, string, string]>([
    ['an unknown key shows the first section', 'nope', 'owner', 'company'],
    ['v2 is for owners only', 'v2', 'admin', 'company'],
    ['support access needs the owner role', 'support-access', 'owner', 'support-access'],
  ])('%s', (_name, key, role, want) => {
    expect(shownSection(key, { isOwner: role === 'owner', role }).key).toBe(want);
  });

  it('lists the sections by group and shows an unbuilt one in the interim state', () => {
    mount('numbering', 'admin');
    const nav = screen.getByRole('navigation', { name: S.SETTINGS_NAV_AR });
    expect(within(nav).getByRole('link', { name: 'الترقيم' }).getAttribute('aria-current')).toBe('page');
    expect(within(nav).queryByRole('link', { name: 'النظام الجديد' })).toBeNull();
    expect(within(nav).getByRole('link', { name: 'إعدادات هذا الجهاز' }).getAttribute('href')).toBe(`/c/${CO}/settings/device`);
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('الترقيم');
    expect(screen.getByText(S.SETTINGS_EYEBROW_AR)).toBeTruthy();
  });
});

describe('device settings rules', () => {
  it.each([
    [null, 'template'],
    [58, '58'],
    [80, '80'],
    [72, 'custom'],
  ] as const)('a stored width of %j is mode %s', (width, mode) => expect(paperModeOf(width)).toBe(mode));

  it.each([
    ['template', '', null],
    ['58', '', 58],
    ['custom', '٧٢٫٥', 72.5],
    ['custom', '64.46', 64.5],
  ] as const)('mode %s with %j stores %j', (mode, text, want) => {
    expect(recordToStore({ ...DEFAULT_DEVICE_SETTINGS, print_method: 'dialog' }, mode, customWidthOf(text))).toMatchObject({
      paper_width_mm: want,
      print_method: 'driver',
    });
  });

  it.each([
    ['', false],
    ['29.9', false],
    ['30', true],
    ['110', true],
    ['110.1', false],
    ['abc', false],
  ])('a custom width of %j is valid: %s', (text, want) => expect(customWidthValid('custom', customWidthOf(text))).toBe(want));

  it('compares records by their JSON text', () => {
    expect(isDirty({ ...DEFAULT_DEVICE_SETTINGS }, { ...DEFAULT_DEVICE_SETTINGS })).toBe(false);
    expect(isDirty({ ...DEFAULT_DEVICE_SETTINGS, sign_out_on_close: true }, { ...DEFAULT_DEVICE_SETTINGS })).toBe(true);
  });

  it('marks a missing queue once', () => {
    expect(printerOptions(QUEUES, 'Bar').missing).toBe(false);
    expect(printerOptions(QUEUES, null).options).toHaveLength(2);
  });
});
