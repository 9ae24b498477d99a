// Pre-printed letterhead paper: page margins that keep the bands blank, and
// in the preview only, translucent guides over the reserved areas.
import type { LetterheadState } from '@/lib/documents/template-config';
import { esc } from './esc';

const GUIDE_LABEL_MIN_MM = 8;
export const LETTERHEAD_TOP_LABEL = 'رأس الورق المطبوع — ';
export const LETTERHEAD_BOTTOM_LABEL = 'ذيل الورق المطبوع — ';
const MM = ' مم';

/** At most one decimal, no trailing zero (63 → "63", 22.5 → "22.5"). */
export function mmText(mm: number): string {
  return String(Math.round(mm * 10) / 10);
}

export function letterheadCss(state: LetterheadState, sideMm = 15): string {
  const top = mmText(state.topMm);
  const bottom = mmText(state.bottomMm);
  return [
    `@page{size:A4;margin:${top}mm ${sideMm}mm ${bottom}mm ${sideMm}mm;@bottom-center{content:none}}`,
    '@media print{.wrap{padding:3mm 0 0 0;min-height:0;display:block}}',
    '@media screen{.wrap{padding-top:3mm}}',
    'thead{display:table-header-group}',
    'tfoot{display:table-footer-group}',
    'tr,.party,.tot-box,.notes,.sigs,.qr,.jofotara-footer,.as-party{break-inside:avoid;page-break-inside:avoid}',
    'table.items th{background:#f4f4f5!important;color:#111827!important;border:0;border-bottom:1.5px solid #111827!important;border-radius:0!important}',
    '.meta.has-qr{grid-template-columns:auto auto;column-gap:14px}',
    '.meta>.qr{grid-column:2;grid-row:1 / span 5}',
  ].join('\n');
}

/** Screen-only rules and the two bands, inserted before </body> in the preview. */
export function letterheadGuides(state: LetterheadState): { css: string; html: string } {
  const top = mmText(state.topMm);
  const bottom = mmText(state.bottomMm);
  const css = [
    '@media screen{body{position:relative}',
    `.wrap{padding-top:calc(${top}mm + 3mm);padding-bottom:${bottom}mm;min-height:1120px}`,
    '.lh-guide{position:absolute;inset-inline:0;background:rgba(37,99,235,.07);border:1px dashed rgba(37,99,235,.45);color:rgba(30,64,175,.8);font-size:11px;display:flex;align-items:center;justify-content:center;pointer-events:none}}',
    '@media print{.lh-guide{display:none}}',
  ].join('');
  const label = (text: string, mm: number) => (mm > GUIDE_LABEL_MIN_MM ? esc(`${text}${mmText(mm)}${MM}`) : '');
  const html =
    `<style>${css}</style>` +
    `<div class="lh-guide lh-top" style="top:0;height:${top}mm">${label(LETTERHEAD_TOP_LABEL, state.topMm)}</div>` +
    `<div class="lh-guide lh-bottom" style="bottom:0;height:${bottom}mm">${label(LETTERHEAD_BOTTOM_LABEL, state.bottomMm)}</div>`;
  return { css, html };
}
