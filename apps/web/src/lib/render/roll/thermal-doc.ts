// The roll document shell: the paper width by automatic height, one block of
// the printable width shifted by the left margin, everything pure black.
import { esc } from '../esc';
import type { ResolvedPaper } from './receipt-paper';
import { charsPerLine, kvFit } from './receipt-paper';

const SAFE_FAMILY = /^[A-Za-z0-9 ]{1,40}$/;

/** The template family when its name is plain enough to put in CSS; otherwise none. */
export function safeRollFont(family: unknown): string | null {
  return typeof family === 'string' && SAFE_FAMILY.test(family) ? family : null;
}

export function thermalDocHtml(title: string, body: string, paper: ResolvedPaper, fontFamily: unknown, fontCss = ''): string {
  const family = safeRollFont(fontFamily);
  const stack = `${family ? `'${family}',` : ''}Tahoma,Arial,sans-serif`;
  const css = [
    fontCss,
    '@page{margin:0}',
    'html,body{margin:0;padding:0;background:#fff;-webkit-print-color-adjust:exact;print-color-adjust:exact}',
    `body{width:${paper.paperMm}mm;direction:ltr}`,
    `.rc{box-sizing:border-box;width:${paper.printableMm}mm;margin-left:${paper.leftMm}mm;padding:1.5mm 1.5mm 0;direction:rtl;text-align:right;` +
      `font-family:${stack};font-size:${paper.basePx}px;line-height:1.4;font-weight:600;color:#000;overflow-wrap:anywhere;word-break:break-word}`,
    '.rc *{color:#000!important;opacity:1!important;text-shadow:none!important;box-shadow:none!important;letter-spacing:0!important}',
    '.c{text-align:center}.b{font-weight:800}.lg{font-size:1.2em}',
    `.xl{font-size:${paper.printableMm < 60 ? 1.2 : 1.4}em}`,
    '.sm{font-size:.92em}',
    '.hr{border-top:1px solid #000;margin:1.2mm 0}.hr2{border-top:2px solid #000;margin:1.2mm 0}',
    '.ltr{direction:ltr;unicode-bidi:isolate}',
    'table.kv{width:100%;border-collapse:collapse}table.kv td{padding:0;vertical-align:top}',
    'table.kv td.v{width:1%;white-space:nowrap;direction:ltr;text-align:left}',
    '.kv-v{direction:ltr;text-align:left}.kv-v.nowrap{white-space:nowrap}',
    '.end{height:8mm}',
  ]
    .filter((r) => r !== '')
    .join('\n');
  return (
    `<!DOCTYPE html><html lang="ar"><head><meta charset="utf-8"><title>${esc(title)}</title><style>\n${css}\n</style></head>` +
    `<body><div class="rc">${body}</div><div class="end"></div></body></html>`
  );
}

/** A label–value line: one line when it fits, otherwise label above value. */
export function kvLine(label: string, value: string, paper: ResolvedPaper, cls = ''): string {
  const c = cls ? ` ${cls}` : '';
  if (kvFit(label, value, paper)) {
    return `<table class="kv${c}"><tr><td>${esc(label)}</td><td class="v">${esc(value)}</td></tr></table>`;
  }
  const wrap = value.length > charsPerLine(paper) ? '' : ' nowrap';
  return `<div class="${cls}">${esc(label)}</div><div class="kv-v${wrap}${c}">${esc(value)}</div>`;
}
