// Roll documents: which documents print on the roll, its width, and the
// paper height requested from a measured document height.
import type { BuiltDoc } from '@/lib/documents/built-doc';
import { cutNoise } from '@/lib/money/round';
import { THERMAL_HEIGHT_MAX_MM, THERMAL_HEIGHT_MIN_MM } from './constants';
import { resolveReceiptPaper } from './roll/receipt-paper';

const ROLL_KINDS: ReadonlySet<string> = new Set(['pos_receipt', 'z_report']);

export function isThermalDoc(doc: Pick<BuiltDoc, 'type' | 'config'>): boolean {
  return doc.config.paper_size === 'thermal80' || ROLL_KINDS.has(doc.type);
}

/** The roll's paper width in mm: the resolved receipt paper for roll receipts, otherwise 80. */
export function thermalPaperMm(doc: Pick<BuiltDoc, 'type' | 'config'>): number {
  return ROLL_KINDS.has(doc.type) ? resolveReceiptPaper(doc.config).paperMm : 80;
}

export function mmToPx(mm: number): number {
  return Math.round((mm * 96) / 25.4);
}

export function thermalWidthPx(doc: Pick<BuiltDoc, 'type' | 'config'>): number {
  return mmToPx(thermalPaperMm(doc));
}

/** A measured height in CSS pixels as the paper height: up to the next 0.1 mm, plus 1 mm, within 30..2000 mm. */
export function thermalHeightMm(px: number): number {
  if (!Number.isFinite(px) || px < 0) return THERMAL_HEIGHT_MIN_MM;
  const tenths = Math.ceil(cutNoise((px * 254) / 96)) + 10;
  return Math.min(THERMAL_HEIGHT_MAX_MM, Math.max(THERMAL_HEIGHT_MIN_MM, tenths / 10));
}
