// Roll paper: the paper and printable widths a template asks for, and how
// many characters a line holds.
import type { TemplateConfig } from '@/lib/documents/template-config';

export type ReceiptPaper = '58' | '80' | 'custom';

export interface ResolvedPaper {
  paper: ReceiptPaper;
  paperMm: number;
  printableMm: number;
  offsetMm: number;
  leftMm: number;
  fontScale: number;
  basePx: number;
  qrMm: number;
}

export const RECEIPT_PAPER_DEFAULTS: Readonly<Record<'58' | '80', { paperMm: number; printableMm: number }>> = {
  '80': { paperMm: 80, printableMm: 72 },
  '58': { paperMm: 58, printableMm: 48 },
};

const CUSTOM_DEFAULT_MM = 72;

function clamp(x: number, lo: number, hi: number): number {
  return Math.min(hi, Math.max(lo, x));
}

function round(x: number, decimals: number): number {
  const scale = 10 ** decimals;
  return Math.round(x * scale) / scale;
}

function finiteOr(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : fallback;
}

export function resolveReceiptPaper(
  template: Partial<Pick<TemplateConfig, 'receipt_paper' | 'receipt_width_mm' | 'receipt_offset_mm' | 'receipt_font_scale'>>,
): ResolvedPaper {
  const paper: ReceiptPaper = template.receipt_paper === '58' ? '58' : template.receipt_paper === 'custom' ? 'custom' : '80';
  let paperMm: number;
  let printableMm: number;
  if (paper === 'custom') {
    printableMm = round(clamp(finiteOr(template.receipt_width_mm, CUSTOM_DEFAULT_MM), 30, 110), 1);
    paperMm = printableMm <= 52 ? 58 : printableMm <= 76 ? 80 : Math.ceil(printableMm + 4);
  } else {
    ({ paperMm, printableMm } = RECEIPT_PAPER_DEFAULTS[paper]);
  }
  const offsetMm = round(clamp(finiteOr(template.receipt_offset_mm, 0), -5, 5), 1);
  const fontScale = round(clamp(finiteOr(template.receipt_font_scale, 1), 0.9, 1.3), 2);
  const gutter = Math.max(0, paperMm - printableMm);
  const leftMm = round(clamp(gutter / 2 + offsetMm, 0, gutter), 2);
  const base = printableMm >= 64 ? 12 : printableMm >= 44 ? 10.5 : 9.5;
  const basePx = round(base * fontScale, 2);
  const qrMm = printableMm >= 64 ? 32 : printableMm >= 44 ? 26 : Math.max(18, Math.floor(printableMm - 6));
  return { paper, paperMm, printableMm, offsetMm, leftMm, fontScale, basePx, qrMm };
}

/** Characters per line of the printable width at the base size. */
export function charsPerLine(paper: Pick<ResolvedPaper, 'printableMm' | 'basePx'>): number {
  return Math.floor((paper.printableMm - 3) / (paper.basePx * 0.55 * 0.2646));
}

/** Whether a label and its value fit on one line. */
export function kvFit(label: string, value: string, paper: Pick<ResolvedPaper, 'printableMm' | 'basePx'>): boolean {
  return value.length + Math.ceil(label.length * 0.8) + 2 <= charsPerLine(paper);
}
