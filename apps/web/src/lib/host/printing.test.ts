import { afterEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_DEVICE_SETTINGS, type DeviceSettings } from '@/lib/device/device-settings';
import { DesktopBridgeError } from './bridge';
import { resetDeviceCache } from './device';
import { BUSY_RETRY_MS, DevicePrintError, kickDrawer, listPrinters, printerFor, printHtmlSilently, shellErrorCode } from './printing';
import {
  A4_PRINTER_NOT_FOUND_AR,
  BAD_PAPER_AR,
  DRAWER_FAILED_AR,
  DRAWER_RAW_REFUSED_AR,
  NO_A4_PRINTER_AR,
  NO_PRINTER_AR,
  PRINT_FAILED_AR,
  PRINTER_NOT_FOUND_AR,
  TOO_LARGE_AR,
} from './strings';
import { installFakeHost, removeFakeHost, type FakeCommand } from './testing';

afterEach(() => {
  removeFakeHost();
  resetDeviceCache();
  vi.useRealTimers();
});

function rejection(promise: Promise<unknown>): Promise<unknown> {
  return promise.then(
    () => 'resolved',
    (e: unknown) => e,
  );
}

const JOB = { html: '<p>x</p>', paperMm: 80, heightMm: 120 };

function deviceWith(change: Partial<DeviceSettings>, commands: Record<string, FakeCommand> = {}) {
  return installFakeHost({ device_settings_get: () => ({ ...DEFAULT_DEVICE_SETTINGS, ...change }), ...commands });
}

describe('shellErrorCode', () => {
  it.each<[string, unknown, unknown]>([
    ['plain text', 'printer_not_found', { code: 'printer_not_found' }],
    ['text with detail', 'raw_refused: access denied', { code: 'raw_refused: access denied' }],
    ['JSON text', '{"code":"busy"}', { code: 'busy' }],
    ['JSON text with detail', '{"code":"print_failed","detail":"x"}', { code: 'print_failed', detail: 'x' }],
    ['coded object', { code: 'bad_paper', detail: 'width' }, { code: 'bad_paper', detail: 'width' }],
    ['object with a non-text detail', { code: 'busy', detail: 3 }, { code: 'busy' }],
    ['an Error', new Error('boom'), { code: 'boom' }],
    ['a number', 42, { code: 'print_failed' }],
    ['JSON text of a number', '42', { code: 'print_failed' }],
    ['null', null, { code: 'print_failed' }],
    ['an object with neither', { reason: 'x' }, { code: 'print_failed' }],
  ])('%s', (_label, input, want) => {
    expect(shellErrorCode(input)).toEqual(want);
  });
});

describe('printerFor', () => {
  const both = { ...DEFAULT_DEVICE_SETTINGS, receipt_printer: 'Bar', a4_printer: 'Office' };
  it.each([
    ['receipt', both, { queue: 'Bar', a4: false }],
    ['a4', both, { queue: 'Office', a4: true }],
    ['a4', { ...both, a4_printer: null }, { queue: 'Bar', a4: false }],
    ['a4', null, { queue: null, a4: false }],
  ] as const)('%s with %j', (kind, settings, want) => {
    expect(printerFor(kind, settings)).toEqual(want);
  });
});

describe('printHtmlSilently', () => {
  it('sends the document with the paper to the receipt printer', async () => {
    const host = deviceWith({ receipt_printer: 'Bar' }, { print_html_driver: () => null });
    await printHtmlSilently(JOB);
    expect(host.callsOf('print_html_driver')).toEqual([
      { html: '<p>x</p>', paper: { width_mm: 80, height_mm: 120, margin_mm: 0 }, printer: 'Bar' },
    ]);
  });

  it('uses an explicit printer without reading the settings', async () => {
    const host = installFakeHost({ print_html_driver: () => null });
    await printHtmlSilently({ html: 'a', paperMm: 210, marginMm: 5, kind: 'a4', printer: 'Laser' });
    expect(host.callsOf('print_html_driver')).toEqual([
      { html: 'a', paper: { width_mm: 210, height_mm: null, margin_mm: 5 }, printer: 'Laser' },
    ]);
    expect(host.callsOf('device_settings_get')).toEqual([]);
  });

  it.each([
    ['receipt', NO_PRINTER_AR],
    ['a4', NO_A4_PRINTER_AR],
  ] as const)('without a queue (%s) rejects with no_printer', async (kind, message) => {
    deviceWith({});
    const error = await rejection(printHtmlSilently({ ...JOB, kind }));
    expect(error).toBeInstanceOf(DevicePrintError);
    expect(error).toMatchObject({ name: 'DevicePrintError', code: 'no_printer', message, needsSetup: true });
  });

  it('counts unreadable settings as none', async () => {
    installFakeHost({
      device_settings_get: () => {
        throw 'lock';
      },
    });
    await expect(printHtmlSilently(JOB)).rejects.toMatchObject({ code: 'no_printer' });
  });

  it('passes the bridge-unavailable error through outside the host', async () => {
    await expect(printHtmlSilently(JOB)).rejects.toBeInstanceOf(DesktopBridgeError);
    await expect(printHtmlSilently({ ...JOB, printer: 'Bar' })).rejects.toBeInstanceOf(DesktopBridgeError);
  });

  it.each<[string, unknown, boolean, string, string, boolean]>([
    ['printer_not_found (receipt queue)', { code: 'printer_not_found' }, false, 'printer_not_found', PRINTER_NOT_FOUND_AR, true],
    ['printer_not_found (A4 queue)', { code: 'printer_not_found' }, true, 'printer_not_found', A4_PRINTER_NOT_FOUND_AR, true],
    ['bad_paper', { code: 'bad_paper', detail: 'width' }, false, 'bad_paper', BAD_PAPER_AR, true],
    ['too_large', '{"code":"too_large"}', false, 'too_large', TOO_LARGE_AR, false],
    ['load_timeout', { code: 'load_timeout' }, false, 'failed', PRINT_FAILED_AR, false],
    ['print_failed', { code: 'print_failed', detail: 'Printer not found' }, false, 'failed', PRINT_FAILED_AR, false],
    ['an unknown text', 'invalid_args: print_html_driver: paper', false, 'failed', PRINT_FAILED_AR, false],
  ])('maps %s', async (_label, hostError, a4, code, message, needsSetup) => {
    deviceWith(
      { receipt_printer: 'Bar', a4_printer: 'Office' },
      {
        print_html_driver: () => {
          throw hostError;
        },
      },
    );
    const error = await rejection(printHtmlSilently({ ...JOB, kind: a4 ? 'a4' : 'receipt' }));
    expect(error).toBeInstanceOf(DevicePrintError);
    expect(error).toMatchObject({ code, message, needsSetup });
    expect((error as DevicePrintError).cause).toEqual(hostError);
  });

  it('retries once after BUSY_RETRY_MS when the host answers the text {"code":"busy"}', async () => {
    vi.useFakeTimers();
    let busyLeft = 1;
    const host = deviceWith(
      { receipt_printer: 'Bar' },
      {
        print_html_driver: () => {
          if (busyLeft-- > 0) throw '{"code":"busy"}';
          return null;
        },
      },
    );
    let done = false;
    const printing = printHtmlSilently(JOB).then(() => (done = true));
    await vi.advanceTimersByTimeAsync(BUSY_RETRY_MS - 1);
    expect(host.callsOf('print_html_driver')).toHaveLength(1);
    expect(done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await printing;
    expect(host.callsOf('print_html_driver')).toHaveLength(2);
  });

  it('rejects a second "busy" with PRINT_FAILED_AR', async () => {
    vi.useFakeTimers();
    const host = deviceWith(
      { receipt_printer: 'Bar' },
      {
        print_html_driver: () => {
          throw '{"code":"busy"}';
        },
      },
    );
    const printing = rejection(printHtmlSilently(JOB));
    await vi.advanceTimersByTimeAsync(BUSY_RETRY_MS * 3);
    expect(await printing).toMatchObject({ code: 'busy', message: PRINT_FAILED_AR, needsSetup: false });
    expect(host.callsOf('print_html_driver')).toHaveLength(2);
  });
});

describe('listPrinters', () => {
  it('puts the default queue first, then sorts by shown name', async () => {
    installFakeHost({
      printer_list: () => [
        { name: 'zeta', display_name: 'Zeta', port: 'usb', is_default: false },
        { name: 'bar', display_name: 'طابعة الكاشير', port: 'usb', is_default: true },
        { name: 'alpha', display_name: 'Alpha', port: 'lpt', is_default: false },
        { display_name: 'nameless' },
      ],
    });
    expect((await listPrinters()).map((q) => q.name)).toEqual(['bar', 'alpha', 'zeta']);
  });

  it.each([[null], [{ printers: [] }], ['Bar']])('counts the answer %j as no queues', async (answer) => {
    installFakeHost({ printer_list: () => answer });
    await expect(listPrinters()).resolves.toEqual([]);
  });
});

describe('kickDrawer', () => {
  it('pulses the given printer, else the receipt printer', async () => {
    const host = deviceWith({ receipt_printer: 'Bar' }, { kick_drawer: () => null });
    await kickDrawer('pin5', 'Other');
    await kickDrawer('pin2');
    expect(host.callsOf('kick_drawer')).toEqual([
      { printer: 'Other', pin: 'pin5' },
      { printer: 'Bar', pin: 'pin2' },
    ]);
  });

  it('without a queue rejects with no_printer', async () => {
    deviceWith({});
    await expect(kickDrawer('pin2')).rejects.toMatchObject({ code: 'no_printer', message: NO_PRINTER_AR });
  });

  it.each([
    ['printer_not_found', 'printer_not_found', PRINTER_NOT_FOUND_AR],
    ['raw_refused: access denied', 'failed', DRAWER_RAW_REFUSED_AR],
    ['spooler: 5', 'failed', DRAWER_FAILED_AR],
  ])('maps %s', async (hostError, code, message) => {
    installFakeHost({
      kick_drawer: () => {
        throw hostError;
      },
    });
    await expect(kickDrawer('pin2', 'Bar')).rejects.toMatchObject({ name: 'DevicePrintError', code, message });
  });
});
