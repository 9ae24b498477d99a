// The configuration as the renderer may use it: colours that cannot carry a
// second CSS declaration, a known font and language, letterhead only where it
// belongs, and every other key in its own type.
import { LETTERHEAD_KINDS, type DocKind } from '@/lib/documents/built-doc';
import { DEFAULT_TEMPLATE, type TemplateConfig } from '@/lib/documents/template-config';
import type { DocLanguage } from '@/lib/documents/parties';
import { DEFAULT_FONT, isAvailableFont } from './fonts';

export type Layout = 'classic' | 'modern' | 'minimal';

export interface SafeTemplate extends TemplateConfig {
  layout: Layout;
  primary_color: string;
  secondary_color: string;
  header_style: 'dark' | 'light';
  show_logo: boolean;
  show_tax_number: boolean;
  footer_note: string;
  language: DocLanguage;
  font_family: string;
  show_signatures: boolean;
  paper_size: 'a4' | 'thermal80';
}

const COLOUR_MAX = 60;
const COLOUR = /^(?:#[0-9a-fA-F]{3,8}|[A-Za-z]{3,20}|(?:rgba?|hsla?)\([0-9.%, /+-]*\))$/i;

/** A colour value kept only when the whole trimmed text is one colour. */
export function safeColour(value: unknown, fallback: string): string {
  if (typeof value !== 'string') return fallback;
  const text = value.trim();
  return text.length <= COLOUR_MAX && COLOUR.test(text) ? text : fallback;
}

function bool(value: unknown, fallback: boolean): boolean {
  return typeof value === 'boolean' ? value : fallback;
}

function layoutOf(value: unknown): Layout {
  return value === 'modern' || value === 'minimal' ? value : 'classic';
}

export function sanitizeTemplateConfig(config: TemplateConfig, kind: DocKind): SafeTemplate {
  const out: SafeTemplate = {
    ...config,
    layout: layoutOf(config.layout),
    primary_color: safeColour(config.primary_color, DEFAULT_TEMPLATE.primary_color),
    secondary_color: safeColour(config.secondary_color, DEFAULT_TEMPLATE.secondary_color),
    header_style: config.header_style === 'light' ? 'light' : 'dark',
    show_logo: bool(config.show_logo, DEFAULT_TEMPLATE.show_logo),
    show_tax_number: bool(config.show_tax_number, DEFAULT_TEMPLATE.show_tax_number),
    footer_note: typeof config.footer_note === 'string' ? config.footer_note : '',
    language: config.language === 'en' ? 'en' : 'ar',
    font_family: isAvailableFont(config.font_family) ? config.font_family : DEFAULT_FONT,
    show_signatures: bool(config.show_signatures, DEFAULT_TEMPLATE.show_signatures),
    paper_size: config.paper_size === 'thermal80' ? 'thermal80' : 'a4',
  };
  if (Object.prototype.hasOwnProperty.call(config, 'letterhead') && !LETTERHEAD_KINDS.has(kind)) out.letterhead = false;
  return out;
}
