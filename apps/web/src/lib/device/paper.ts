// A device whose roll is not the one the company template assumes overrides
// the template's receipt paper on this machine only.
import { PAPER_MM_MAX, PAPER_MM_MIN } from './device-settings';

/** The receipt keys of a template configuration that a device width replaces. */
export interface ReceiptPaperFields {
  receipt_paper?: unknown;
  receipt_width_mm?: unknown;
}

function usableWidth(widthMm: number | null | undefined): widthMm is number {
  return typeof widthMm === 'number' && Number.isFinite(widthMm) && widthMm >= PAPER_MM_MIN && widthMm <= PAPER_MM_MAX;
}

/**
 * The receipt layout settings with the device's paper width applied: 58 and
 * 80 pick the presets, any other width in range a custom roll of that width.
 * Without a usable width the settings come back unchanged.
 */
export function receiptConfigForDevice<C extends ReceiptPaperFields>(config: C, widthMm: number | null | undefined): C {
  if (!usableWidth(widthMm)) return config;
  if (widthMm === 58) return { ...config, receipt_paper: '58' };
  if (widthMm === 80) return { ...config, receipt_paper: '80' };
  return { ...config, receipt_paper: 'custom', receipt_width_mm: widthMm };
}

/** The same rule for the configuration carried by a built document. */
export function withDevicePaperWidth<D extends { config: ReceiptPaperFields }>(doc: D, widthMm: number | null | undefined): D {
  const config = receiptConfigForDevice(doc.config, widthMm);
  return config === doc.config ? doc : { ...doc, config };
}
