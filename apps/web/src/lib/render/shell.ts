// The A4 page shell every A4 document opens with: head, fonts, base and
// layout rules, letterhead rules, then the wrap whose footers sink to the
// bottom of the first page.
import type { DocKind } from '@/lib/documents/built-doc';
import { letterheadState } from '@/lib/documents/template-config';
import { esc } from './esc';
import { fontFaceCss, needsNumericFont, NUMERIC_FONT } from './fonts';
import { baseCss, layoutCss } from './layout-css';
import { letterheadCss } from './letterhead';
import type { SafeTemplate } from './sanitize';

export interface ShellOptions {
  kind: DocKind;
  cfg: SafeTemplate;
  title: string;
  origin: string;
  /** Rules of the document's own, after the layout's. */
  extraCss?: string;
}

export interface Shell {
  open: string;
  close: string;
  /** The classic header is filled with the primary colour. */
  darkHeader: boolean;
  letterhead: ReturnType<typeof letterheadState>;
}

export function fontRules(family: string, origin: string): string {
  const rules = [fontFaceCss(family, origin)];
  if (needsNumericFont(family)) {
    rules.push(fontFaceCss(NUMERIC_FONT, origin, 'latin'));
    rules.push(`.num,.t-val{font-family:'${NUMERIC_FONT}','${family}',Arial,sans-serif}`);
  }
  return rules.join('\n');
}

export function a4Shell(options: ShellOptions): Shell {
  const { cfg, kind } = options;
  const letterhead = letterheadState(cfg, kind);
  const darkHeader = cfg.layout === 'classic' && cfg.header_style === 'dark' && !letterhead.on;
  const lang = cfg.language;
  const css = [
    fontRules(cfg.font_family, options.origin),
    baseCss(cfg),
    layoutCss(cfg, darkHeader),
    options.extraCss ?? '',
    // Letter-spaced Arabic breaks the joining of its letters once rasterised.
    lang === 'ar' ? '*{letter-spacing:0!important}' : '',
    letterhead.on ? letterheadCss(letterhead, kind === 'account_statement' ? 12 : 15) : '',
  ]
    .filter((part) => part !== '')
    .join('\n');
  const open =
    `<!DOCTYPE html><html dir="${lang === 'ar' ? 'rtl' : 'ltr'}" lang="${lang}"><head><meta charset="utf-8">` +
    `<title>${esc(options.title)}</title><style>\n${css}\n</style></head><body><div class="wrap"><div class="content">`;
  return { open, close: '</div></body></html>', darkHeader, letterhead };
}
