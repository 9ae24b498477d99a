// The company's print templates, one per document family, as the print
// context carries them, and the configurations derived from them.
import { isRecord } from '../read';
import { LETTERHEAD_KINDS, type DocKind } from './built-doc';

/** The template families stored under `print_settings`. */
export type TemplateFamily = 'invoice' | 'quote' | 'receipt' | 'statement' | 'pos_receipt';

/**
 * A template configuration: the defaults overlaid with what the company saved.
 * Saved values arrive as the back end stores them, so every key may hold
 * anything; the renderer sanitises before it uses them.
 */
export interface TemplateConfig {
  layout: unknown;
  primary_color: unknown;
  secondary_color: unknown;
  header_style: unknown;
  show_logo: unknown;
  show_tax_number: unknown;
  footer_note: unknown;
  language: unknown;
  font_family: unknown;
  show_signatures: unknown;
  paper_size: unknown;
  show_tax_breakdown?: unknown;
  show_unit?: unknown;
  show_check_number?: unknown;
  letterhead?: unknown;
  letterhead_top_mm?: unknown;
  letterhead_bottom_mm?: unknown;
  receipt_paper: unknown;
  receipt_width_mm: unknown;
  receipt_offset_mm: unknown;
  receipt_font_scale: unknown;
  [key: string]: unknown;
}

export const DEFAULT_TEMPLATE = Object.freeze({
  layout: 'classic',
  primary_color: '#18181b',
  secondary_color: '#6b7280',
  header_style: 'dark',
  show_logo: true,
  show_tax_number: true,
  footer_note: '',
  language: 'ar',
  font_family: 'Cairo',
  show_signatures: false,
  paper_size: 'a4',
  receipt_paper: '80',
  receipt_width_mm: 72,
  receipt_offset_mm: 0,
  receipt_font_scale: 1,
}) satisfies Readonly<TemplateConfig>;

export const LETTERHEAD_TOP_MM = 63;
export const LETTERHEAD_BOTTOM_MM = 22;
export const LETTERHEAD_MAX_MM = 120;

/** `print_settings` of the print context: one record per family, anything else ignored. */
export type PrintSettings = Partial<Record<TemplateFamily, unknown>> & Record<string, unknown>;

/** `DEFAULT_TEMPLATE` overlaid with the family's saved entry; a missing or non-record entry counts as empty. */
export function templateConfig(settings: PrintSettings | null | undefined, family: TemplateFamily): TemplateConfig {
  const entry = isRecord(settings) ? settings[family] : undefined;
  return { ...DEFAULT_TEMPLATE, ...(isRecord(entry) ? entry : {}) };
}

const LETTERHEAD_KEYS = ['letterhead', 'letterhead_top_mm', 'letterhead_bottom_mm'] as const;

/** Only those of the three letterhead keys that the template carries. */
export function letterheadKeys(template: TemplateConfig): Partial<TemplateConfig> {
  const out: Partial<TemplateConfig> = {};
  for (const key of LETTERHEAD_KEYS) {
    if (Object.prototype.hasOwnProperty.call(template, key)) out[key] = template[key];
  }
  return out;
}

function withoutLetterhead(template: TemplateConfig): TemplateConfig {
  const out: TemplateConfig = { ...template };
  for (const key of LETTERHEAD_KEYS) delete out[key];
  return out;
}

/** Internal documents (purchase, payment, stock, report): the receipt template, Arabic A4 with signatures. */
export function internalDocConfig(settings: PrintSettings | null | undefined): TemplateConfig {
  return {
    ...withoutLetterhead(templateConfig(settings, 'receipt')),
    language: 'ar',
    paper_size: 'a4',
    show_signatures: true,
    show_tax_number: true,
  };
}

export interface LetterheadState {
  on: boolean;
  topMm: number;
  bottomMm: number;
}

function band(value: unknown, fallback: number): number {
  if (typeof value !== 'number' || !Number.isFinite(value)) return fallback;
  const tenths = Math.round(value * 10) / 10;
  return Math.min(LETTERHEAD_MAX_MM, Math.max(0, tenths));
}

/** Whether the pages keep blank bands for pre-printed paper, and how tall they are. */
export function letterheadState(
  config: Pick<TemplateConfig, 'letterhead' | 'letterhead_top_mm' | 'letterhead_bottom_mm' | 'paper_size'>,
  kind: DocKind,
): LetterheadState {
  return {
    on: config.letterhead === true && config.paper_size !== 'thermal80' && LETTERHEAD_KINDS.has(kind),
    topMm: band(config.letterhead_top_mm, LETTERHEAD_TOP_MM),
    bottomMm: band(config.letterhead_bottom_mm, LETTERHEAD_BOTTOM_MM),
  };
}
