// The rules of the device settings page, apart from the page: paper mode from
// a stored width, the record to store, the dirty test, the printer choices.
import type { DeviceSettings } from '@/lib/device/device-settings';
import { PAPER_MM_MAX, PAPER_MM_MIN } from '@/lib/device/device-settings';
import type { PrinterQueue } from '@/lib/host/printing';
import { parseNumberEntry } from '@/lib/money/number-entry';
import { DEFAULT_SUFFIX_AR, MISSING_SUFFIX_AR } from './strings';

export type PaperMode = 'template' | '58' | '80' | 'custom';

export const CUSTOM_WIDTH_DEFAULT_MM = 72;

export function paperModeOf(widthMm: number | null): PaperMode {
  if (widthMm === null) return 'template';
  if (widthMm === 58) return '58';
  if (widthMm === 80) return '80';
  return 'custom';
}

/** The custom width typed so far: a number with one decimal, or null while empty or unreadable. */
export function customWidthOf(text: string): number | null {
  const { value, message } = parseNumberEntry(text);
  if (value === null || message !== null) return null;
  return Math.round(value * 10) / 10;
}

export function customWidthValid(mode: PaperMode, width: number | null): boolean {
  return mode !== 'custom' || (width !== null && width >= PAPER_MM_MIN && width <= PAPER_MM_MAX);
}

/** What "مخصص" starts with: the stored custom width, else 72. */
export function customStart(saved: DeviceSettings): number {
  return paperModeOf(saved.paper_width_mm) === 'custom' && saved.paper_width_mm !== null ? saved.paper_width_mm : CUSTOM_WIDTH_DEFAULT_MM;
}

export function recordToStore(edited: DeviceSettings, mode: PaperMode, customWidth: number | null): DeviceSettings {
  const paper_width_mm = mode === 'template' ? null : mode === 'custom' ? customWidth : Number(mode);
  return { ...edited, print_method: 'driver', paper_width_mm };
}

export function isDirty(record: DeviceSettings, saved: DeviceSettings): boolean {
  return JSON.stringify(record) !== JSON.stringify(saved);
}

/** The edited copy at opening: an empty receipt printer takes the system's default queue. */
export function openingCopy(saved: DeviceSettings, queues: readonly PrinterQueue[]): { edited: DeviceSettings; prefilled: boolean } {
  if (saved.receipt_printer) return { edited: { ...saved }, prefilled: false };
  const fallback = queues.find((q) => q.is_default);
  return fallback ? { edited: { ...saved, receipt_printer: fallback.name }, prefilled: true } : { edited: { ...saved }, prefilled: false };
}

export interface PrinterOption {
  value: string;
  label: string;
}

/** The queues as choices; a chosen queue that is no longer installed is kept and marked. */
export function printerOptions(queues: readonly PrinterQueue[], chosen: string | null): { options: PrinterOption[]; missing: boolean } {
  const options = queues.map((q) => ({ value: q.name, label: `${q.display_name || q.name}${q.is_default ? DEFAULT_SUFFIX_AR : ''}` }));
  const missing = chosen !== null && chosen !== '' && !queues.some((q) => q.name === chosen);
  if (missing) options.push({ value: chosen, label: `${chosen}${MISSING_SUFFIX_AR}` });
  return { options, missing };
}

/** The shown name of a queue, else its name. */
export function queueDisplayName(queues: readonly PrinterQueue[], name: string | null): string {
  if (!name) return '';
  return queues.find((q) => q.name === name)?.display_name || name;
}
