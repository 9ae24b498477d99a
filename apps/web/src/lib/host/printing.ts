// Printing on the device's own printers: the queue comes from the device
// settings, host failures become DevicePrintError with a fixed Arabic text.
import type { DrawerPin, DeviceSettings } from '@/lib/device/device-settings';
import { DesktopBridgeError, invoke } from './bridge';
import { getDeviceSettings } from './device';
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

/** Where a print error sends the user to fix it. */
export const DEVICE_SETTINGS_PATH = '/settings/device';
export const BUSY_RETRY_MS = 1000;

export type DevicePrintCode = 'no_printer' | 'printer_not_found' | 'bad_paper' | 'too_large' | 'busy' | 'failed';
export type PrintKind = 'receipt' | 'a4';

const SETUP_CODES: ReadonlySet<DevicePrintCode> = new Set(['no_printer', 'printer_not_found', 'bad_paper']);

export class DevicePrintError extends Error {
  readonly code: DevicePrintCode;
  /** True when the fix is in the device settings page. */
  readonly needsSetup: boolean;

  constructor(code: DevicePrintCode, message: string, cause?: unknown) {
    super(message, cause === undefined ? undefined : { cause });
    this.name = 'DevicePrintError';
    this.code = code;
    this.needsSetup = SETUP_CODES.has(code);
  }
}

export interface ShellErrorCode {
  code: string;
  detail?: string;
}

/** The code (and detail) of a host error, whether it came as text or as an object. */
export function shellErrorCode(e: unknown): ShellErrorCode {
  let value = e;
  if (typeof e === 'string') {
    try {
      value = JSON.parse(e);
    } catch {
      return { code: e };
    }
  }
  if (typeof value === 'object' && value !== null) {
    const record = value as Record<string, unknown>;
    if (typeof record.code === 'string') {
      return typeof record.detail === 'string' ? { code: record.code, detail: record.detail } : { code: record.code };
    }
    if (typeof record.message === 'string') return { code: record.message };
  }
  return { code: 'print_failed' };
}

/** An installed print queue as `printer_list` gives it. */
export interface PrinterQueue {
  name: string;
  display_name: string;
  port: string;
  is_default: boolean;
}

function queueOf(value: unknown): PrinterQueue | null {
  if (typeof value !== 'object' || value === null) return null;
  const record = value as Record<string, unknown>;
  if (typeof record.name !== 'string' || record.name === '') return null;
  return {
    name: record.name,
    display_name: typeof record.display_name === 'string' && record.display_name !== '' ? record.display_name : record.name,
    port: typeof record.port === 'string' ? record.port : '',
    is_default: record.is_default === true,
  };
}

/** The installed queues: the default one first, then by shown name. */
export async function listPrinters(): Promise<PrinterQueue[]> {
  const answer = await invoke('printer_list');
  if (!Array.isArray(answer)) return [];
  const queues = answer.map(queueOf).filter((q): q is PrinterQueue => q !== null);
  return queues.sort((a, b) => Number(b.is_default) - Number(a.is_default) || a.display_name.localeCompare(b.display_name));
}

export interface PrinterChoice {
  queue: string | null;
  /** True when the queue is the device's A4 printer rather than its receipt printer. */
  a4: boolean;
}

export function printerFor(kind: PrintKind, settings: DeviceSettings | null): PrinterChoice {
  if (kind === 'a4' && settings?.a4_printer) return { queue: settings.a4_printer, a4: true };
  return { queue: settings?.receipt_printer ?? null, a4: false };
}

// An unreadable record counts as no settings; a missing host is still told
// as such, so that a web build can see why nothing printed.
async function settingsOrNull(): Promise<DeviceSettings | null> {
  try {
    return await getDeviceSettings();
  } catch (e) {
    if (e instanceof DesktopBridgeError) throw e;
    return null;
  }
}

export interface SilentPrintJob {
  html: string;
  paperMm: number;
  /** Null lets the host use its default page height. */
  heightMm?: number | null;
  marginMm?: number;
  kind?: PrintKind;
  /** A queue chosen by the caller instead of the device settings. */
  printer?: string | null;
}

const PRINT_MESSAGES: Record<DevicePrintCode, string> = {
  no_printer: NO_PRINTER_AR,
  printer_not_found: PRINTER_NOT_FOUND_AR,
  bad_paper: BAD_PAPER_AR,
  too_large: TOO_LARGE_AR,
  busy: PRINT_FAILED_AR,
  failed: PRINT_FAILED_AR,
};

const KEPT_PRINT_CODES: ReadonlySet<string> = new Set(['printer_not_found', 'bad_paper', 'too_large', 'busy']);

function printErrorOf(e: unknown, a4Queue: boolean): unknown {
  if (e instanceof DevicePrintError || e instanceof DesktopBridgeError) return e;
  const { code } = shellErrorCode(e);
  const kept = (KEPT_PRINT_CODES.has(code) ? code : 'failed') as DevicePrintCode;
  const message = kept === 'printer_not_found' && a4Queue ? A4_PRINTER_NOT_FOUND_AR : PRINT_MESSAGES[kept];
  return new DevicePrintError(kept, message, e);
}

function wait(ms: number): Promise<void> {
  return new Promise((done) => setTimeout(done, ms));
}

/**
 * Prints an HTML document on the device's printer with no dialog. A busy
 * printer is tried once more after BUSY_RETRY_MS; the bridge-unavailable
 * error passes through so that web builds can fall back to the dialog.
 */
export async function printHtmlSilently(job: SilentPrintJob): Promise<void> {
  const kind = job.kind ?? 'receipt';
  const choice: PrinterChoice = job.printer ? { queue: job.printer, a4: false } : printerFor(kind, await settingsOrNull());
  if (!choice.queue) {
    throw new DevicePrintError('no_printer', kind === 'a4' ? NO_A4_PRINTER_AR : NO_PRINTER_AR);
  }
  const args = {
    html: job.html,
    paper: { width_mm: job.paperMm, height_mm: job.heightMm ?? null, margin_mm: job.marginMm ?? 0 },
    printer: choice.queue,
  };
  for (let attempt = 0; ; attempt++) {
    try {
      await invoke('print_html_driver', args);
      return;
    } catch (e) {
      const error = printErrorOf(e, choice.a4);
      if (attempt === 0 && error instanceof DevicePrintError && error.code === 'busy') {
        await wait(BUSY_RETRY_MS);
        continue;
      }
      throw error;
    }
  }
}

/** Pulses the cash drawer wired to the given printer, else to the device's receipt printer. */
export async function kickDrawer(pin: DrawerPin, printer?: string | null): Promise<void> {
  const queue = printer || (await settingsOrNull())?.receipt_printer || null;
  if (!queue) throw new DevicePrintError('no_printer', NO_PRINTER_AR);
  try {
    await invoke('kick_drawer', { printer: queue, pin });
  } catch (e) {
    if (e instanceof DesktopBridgeError) throw e;
    const { code } = shellErrorCode(e);
    if (code === 'printer_not_found') throw new DevicePrintError('printer_not_found', PRINTER_NOT_FOUND_AR, e);
    throw new DevicePrintError('failed', code.startsWith('raw_refused') ? DRAWER_RAW_REFUSED_AR : DRAWER_FAILED_AR, e);
  }
}
