// The A4 test page of the device settings: a frame inset 10 mm and a ruler
// from 0 to 190 mm, to see whether the printer cuts or shrinks the page.
import { esc } from '@/lib/render/esc';
import { A4_TEST_HEADING_AR, A4_TEST_LINE1_AR, A4_TEST_LINE2_AR, A4_TEST_PRINTER_AR } from './strings';

// The body has no height of its own: a document exactly as tall as the page
// spills onto a second, blank sheet. The frame and the ruler are placed absolutely.
export function a4TestPageHtml(printerName: string): string {
  const marks: string[] = [];
  for (let mm = 0; mm <= 190; mm += 10) {
    const shift = mm === 0 ? '0' : mm === 190 ? '-100%' : '-50%';
    marks.push(
      `<i style="position:absolute;top:0;left:${mm === 190 ? 'calc(190mm - 0.3mm)' : `${mm}mm`};width:0.3mm;height:5mm;background:#000"></i>` +
        `<b style="position:absolute;top:5.5mm;left:${mm}mm;transform:translateX(${shift});font-size:3mm">${mm}</b>`,
    );
  }
  return (
    '<!DOCTYPE html><html dir="rtl" lang="ar"><head><meta charset="utf-8">' +
    `<title>${esc(A4_TEST_HEADING_AR)}</title><style>` +
    '@page{size:A4;margin:0}*{box-sizing:border-box;margin:0;padding:0}' +
    'html,body{position:relative;width:210mm;-webkit-print-color-adjust:exact;print-color-adjust:exact;font-family:Arial,sans-serif;color:#000}' +
    '.frame{position:absolute;top:10mm;left:10mm;width:190mm;height:277mm;border:0.5mm solid #000;padding:12mm 10mm}' +
    'h1{font-size:7mm;margin-bottom:6mm}p{font-size:4.2mm;margin-bottom:3mm}' +
    '.ruler{position:absolute;left:10mm;top:265mm;width:190mm;height:10mm;direction:ltr}' +
    '</style></head><body><div class="frame">' +
    `<h1>${esc(A4_TEST_HEADING_AR)}</h1>` +
    `<p>${esc(A4_TEST_PRINTER_AR)}<bdi>${esc(printerName)}</bdi></p>` +
    `<p>${esc(A4_TEST_LINE1_AR)}</p><p>${esc(A4_TEST_LINE2_AR)}</p>` +
    '</div>' +
    `<div class="ruler">${marks.join('')}</div>` +
    '</body></html>'
  );
}
