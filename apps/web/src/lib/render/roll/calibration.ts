// The calibration page of the device settings: a millimetre ruler across the
// printable width, a frame touching both edges, sample lines and the
// resolved paper values, so a cashier can see what the printer cuts.
import type { TemplateConfig } from '@/lib/documents/template-config';
import { esc } from '../esc';
import { resolveReceiptPaper, type ResolvedPaper } from './receipt-paper';
import { kvLine, thermalDocHtml } from './thermal-doc';

export const CALIBRATION_TITLE = 'طباعة تجريبية';
const HEADING = 'طباعة تجريبية لمقاس الإيصال';
const RULER_BEFORE = 'المسطرة بالمليمتر: يجب أن يظهر الرقمان 0 و';
const RULER_AFTER = ' كاملين';
const FRAME = 'إطار يلامس حافتي منطقة الطباعة';
const BOLD_LINE = 'نص عريض: الإجمالي ١٢٣٤٥٦٧٨٩٠ 1234567890';
const PLAIN_LINE = 'نص عادي: شكراً لزيارتكم — Thank you';
const ADVICE =
  'إذا قُصّ أول الحروف من اليمين أو آخر الأرقام من اليسار، اختر مقاساً مخصصاً بعرض أصغر. وإذا كان القص من جهة واحدة فقط، عدّل الإزاحة نحو الجهة الأخرى.';
const MM = 'مم';

function mm(x: number): string {
  return String(Math.round(x * 100) / 100);
}

/** The ruler's ticks and labels; the last label is the last whole ten millimetres. */
export function rulerMarks(printableMm: number): { ticks: Array<{ at: number; long: boolean }>; lastLabel: number } {
  const whole = Math.floor(printableMm);
  const ticks: Array<{ at: number; long: boolean }> = [];
  for (let at = 0; at <= whole; at += 5) ticks.push({ at, long: at % 10 === 0 });
  return { ticks, lastLabel: Math.floor(whole / 10) * 10 };
}

function ruler(paper: ResolvedPaper): { html: string; lastLabel: number } {
  const { ticks, lastLabel } = rulerMarks(paper.printableMm);
  const line = 'position:absolute;top:0;width:0.3mm;background:#000';
  const marks = ticks.map(({ at, long }) => {
    const tick = `<i style="${line};left:${at}mm;height:${long ? 4 : 2.5}mm"></i>`;
    if (!long) return tick;
    const shift = at === 0 ? '0' : at === lastLabel ? '-100%' : '-50%';
    return `${tick}<b style="position:absolute;top:4.2mm;left:${at}mm;transform:translateX(${shift});font-size:2.6mm;line-height:1;white-space:nowrap">${at}</b>`;
  });
  marks.push(`<i style="${line};left:calc(${mm(paper.printableMm)}mm - 0.3mm);height:6mm"></i>`);
  const html = `<div class="ltr" style="position:relative;width:${mm(paper.printableMm)}mm;height:8mm;margin:1mm -1.5mm 0">${marks.join('')}</div>`;
  return { html, lastLabel };
}

function signedMm(x: number): string {
  return `${x > 0 ? '+' : ''}${mm(x)} ${MM}`;
}

export function buildCalibrationHtml(template: Partial<TemplateConfig>, fontCss = ''): string {
  const paper = resolveReceiptPaper(template);
  const { html: rulerHtml, lastLabel } = ruler(paper);
  const square = 'position:absolute;top:0;width:4mm;height:4mm;background:#000';
  const size = paper.paper === 'custom' ? `مخصص (${mm(paper.printableMm)} ${MM})` : `${mm(paper.paperMm)} ${MM}`;
  const body = [
    `<div class="c b lg">${esc(HEADING)}</div>`,
    '<div class="hr"></div>',
    rulerHtml,
    `<div class="sm">${esc(`${RULER_BEFORE}${lastLabel}${RULER_AFTER}`)}</div>`,
    `<div class="c" style="border:0.3mm solid #000;margin:1.5mm -1.5mm;padding:1.5mm">${esc(FRAME)}</div>`,
    `<div style="position:relative;height:4mm;margin:0 -1.5mm 1.5mm"><span style="${square};left:0"></span><span style="${square};right:0"></span></div>`,
    kvLine('إيصال بيع', '1,234.000 JOD', paper),
    kvLine('المجموع قبل الضريبة', '999.999', paper),
    `<div class="b">${esc(BOLD_LINE)}</div>`,
    `<div style="font-weight:400">${esc(PLAIN_LINE)}</div>`,
    '<div class="hr"></div>',
    kvLine('مقاس الورق', size, paper),
    kvLine('عرض منطقة الطباعة', `${mm(paper.printableMm)} ${MM}`, paper),
    kvLine('ورق الطابعة', `${mm(paper.paperMm)} ${MM}`, paper),
    kvLine('الإزاحة الأفقية', signedMm(paper.offsetMm), paper),
    kvLine('حجم الخط', `${Math.round(paper.fontScale * 100)}%`, paper),
    '<div class="hr"></div>',
    `<div class="sm">${esc(ADVICE)}</div>`,
  ].join('');
  return thermalDocHtml(CALIBRATION_TITLE, body, paper, template.font_family, fontCss);
}
