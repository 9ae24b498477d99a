// The per-device settings record as the UI sees it. The host checks values
// strictly when saving; the UI normalises whatever it reads so that a record
// from an older or damaged file never breaks a screen.

export type PrintMethod = 'driver' | 'dialog';
export type DrawerPin = 'pin2' | 'pin5';
export type DrawerKick = 'cash' | 'any' | 'manual';

/** Same keys, in the same order, as the host's "device.json" settings. */
export interface DeviceSettings {
  receipt_printer: string | null;
  a4_printer: string | null;
  paper_width_mm: number | null;
  print_method: PrintMethod;
  drawer_pin: DrawerPin | null;
  drawer_kick: DrawerKick;
  sign_out_on_close: boolean;
}

export const PAPER_MM_MIN = 30;
export const PAPER_MM_MAX = 110;

export const DEFAULT_DEVICE_SETTINGS: Readonly<DeviceSettings> = Object.freeze({
  receipt_printer: null,
  a4_printer: null,
  paper_width_mm: null,
  print_method: 'driver',
  drawer_pin: null,
  drawer_kick: 'cash',
  sign_out_on_close: false,
});

function queueName(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

function paperWidth(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) && value >= PAPER_MM_MIN && value <= PAPER_MM_MAX ? value : null;
}

/** A complete record from any value; whatever does not fit takes its default. */
export function normalizeDeviceSettings(value: unknown = {}): DeviceSettings {
  const record: Record<string, unknown> = typeof value === 'object' && value !== null ? (value as Record<string, unknown>) : {};
  const pin = record.drawer_pin;
  const kick = record.drawer_kick;
  return {
    receipt_printer: queueName(record.receipt_printer),
    a4_printer: queueName(record.a4_printer),
    paper_width_mm: paperWidth(record.paper_width_mm),
    print_method: record.print_method === 'dialog' ? 'dialog' : 'driver',
    drawer_pin: pin === 'pin2' || pin === 'pin5' ? pin : null,
    drawer_kick: kick === 'any' || kick === 'manual' ? kick : 'cash',
    sign_out_on_close: record.sign_out_on_close === true,
  };
}

/** The short code a user reads out to support: the start of the device id hash. */
export function supportCodeOf(hash: string): string {
  return hash.slice(0, 8);
}
