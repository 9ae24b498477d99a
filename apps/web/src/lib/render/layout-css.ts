// The style rules of the three layouts. They differ only in looks; the
// structure and class names of the blocks are shared.
import type { SafeTemplate } from './sanitize';

/** Rules every A4 document carries, whatever its layout. */
export function baseCss(cfg: SafeTemplate): string {
  const muted = cfg.secondary_color;
  return [
    '*{box-sizing:border-box;margin:0;padding:0}',
    'html,body{-webkit-print-color-adjust:exact;print-color-adjust:exact;color-adjust:exact}',
    `body{font-family:'${cfg.font_family}',Arial,sans-serif;color:#111827;background:#fff;font-size:13px;line-height:1.45}`,
    '.wrap{max-width:800px;margin:0 auto;padding:40px;min-height:1120px;display:flex;flex-direction:column}',
    '.content{flex:1}',
    '@media print{.wrap{padding:15mm;max-width:none;width:100%}}',
    '@page{size:A4;margin:0}',
    '.num,.t-val{direction:ltr;unicode-bidi:isolate}',
    '.t-val{font-weight:600}',
    '.muted{color:' + muted + '}',
    // Header
    '.hdr{display:flex;justify-content:space-between;align-items:flex-start;gap:24px}',
    '.co{display:flex;flex-direction:column;gap:4px;min-width:0;flex:1}',
    '.logo{display:block;height:64px;width:auto;max-width:220px;object-fit:contain;margin-bottom:8px}',
    '.co-info{font-size:12px;opacity:.85}',
    '.co-d{font-size:12px;opacity:.85}',
    '.meta{display:grid;grid-template-columns:auto;row-gap:2px;justify-items:end;align-items:start;text-align:end;flex-shrink:0}',
    // The QR stands beside the reference and dates rather than under them, so the header stays short.
    '.meta.has-qr{grid-template-columns:auto auto;column-gap:16px}',
    '.meta>*{grid-column:1}',
    '.meta>.qr{grid-column:2;grid-row:1 / span 6}',
    '.ref-lbl{font-size:11px;opacity:.8;margin-top:4px}',
    '.ref{direction:ltr;unicode-bidi:isolate;line-height:1.3}',
    '.co-name,.doc-title{line-height:1.25}',
    '.dt{font-size:12px}',
    '.qr{display:block;image-rendering:pixelated}',
    // Party
    '.party{margin-top:20px;padding:14px 18px}',
    `.party-lbl{font-size:11px;font-weight:700;color:${muted};margin-bottom:4px}`,
    '.party-name{font-size:16px;font-weight:800}',
    '.party-addr{font-size:12px;color:#374151;margin-top:2px}',
    '.party-meta{display:flex;flex-wrap:wrap;gap:4px 24px;font-size:12px;color:#374151;margin-top:6px}',
    // Items
    'table.items{width:100%;border-collapse:collapse;margin-top:20px;font-size:12.5px}',
    'table.items th{padding:9px 10px;text-align:start;font-size:12px;font-weight:700;white-space:nowrap}',
    'table.items td{padding:8px 10px;vertical-align:top}',
    'table.items .c-n{text-align:center;white-space:nowrap}',
    'table.items .c-amt{text-align:end;white-space:nowrap}',
    'table.items.brk th,table.items.brk td{padding-inline:5px;font-size:11px;white-space:nowrap}',
    'table.items.brk td.c-desc{white-space:normal}',
    '.unit{color:' + muted + ';font-size:11px}',
    '.desc-2{display:block;color:' + muted + ';font-size:11px}',
    // Totals
    '.tot-box{margin-inline-start:auto;margin-top:16px;padding:12px 16px;width:fit-content;max-width:100%}',
    '.t-row{display:flex;justify-content:space-between;gap:16px;padding:4px 0;font-size:13px}',
    '.t-row .t-lbl{color:#374151}',
    '.t-row>.t-val{white-space:nowrap}',
    '.t-tot{font-size:16px}',
    '.t-tot .t-lbl{color:inherit}',
    // Notes, signatures, footers
    `.notes{margin-top:16px;font-size:12px}`,
    `.notes b{display:block;margin-bottom:4px}`,
    '.notes p{white-space:pre-wrap;color:#374151}',
    '.sigs{display:flex;justify-content:space-between;gap:48px;margin-top:24px}',
    '.sig{flex:1;max-width:240px;text-align:center}',
    '.sig-line{margin-top:36px;border-top:1px solid #9ca3af}',
    `.sig-lbl{font-size:12px;color:${muted};margin-top:6px}`,
    '.footer-bar{display:flex;justify-content:space-between;gap:16px;margin-top:20px;padding:10px 16px;font-size:12px;border-radius:10px}',
    '.powered{margin-top:12px;padding-top:8px;text-align:center;font-size:11px;color:' + muted + '}',
    '.powered .site{direction:ltr;unicode-bidi:isolate;padding:0 4px}',
    '.jofotara-footer{display:flex;align-items:center;gap:8px;margin-top:12px;padding:8px 14px;border:1px solid #bbf7d0;background:#f0fdf4;border-radius:8px;font-size:11px;color:#166534}',
    '.jofotara-footer .ok{color:#16a34a;font-weight:bold;font-size:14px}',
  ].join('\n');
}

function classicCss(cfg: SafeTemplate, darkHeader: boolean): string {
  const p = cfg.primary_color;
  return [
    `.hdr{padding:24px;border-radius:12px;background:${darkHeader ? p : '#f9fafb'};color:${darkHeader ? '#fff' : '#111827'}}`,
    '.co-name{font-size:22px;font-weight:900}',
    `.doc-title{font-size:26px;font-weight:900;letter-spacing:3px;text-transform:uppercase;color:${darkHeader ? 'rgba(255,255,255,.25)' : '#d1d5db'}}`,
    '.ref{font-size:20px;font-weight:900}',
    '.qr{width:88px;height:88px;border:1px solid #e5e7eb;border-radius:8px;background:#fff}',
    darkHeader ? '.logo{filter:brightness(0) invert(1)}' : '',
    '.party{background:#f9fafb;border-radius:12px}',
    `table.items th{background:${p};color:#fff;font-size:12px;font-weight:700}`,
    'table.items th:first-child{border-start-start-radius:8px;border-end-start-radius:8px}',
    'table.items th:last-child{border-start-end-radius:8px;border-end-end-radius:8px}',
    'table.items td{border-bottom:1px solid #f3f4f6}',
    '.tot-box{min-width:300px;background:#f9fafb;border-radius:12px}',
    `.t-tot{border-top:2px dashed #d1d5db;margin-top:6px;padding-top:10px;font-weight:900;color:${p}}`,
    `.footer-bar{background:${p};color:rgba(255,255,255,.75)}`,
    '.powered{border-top:1px solid #e5e7eb}',
  ].join('\n');
}

function modernCss(cfg: SafeTemplate): string {
  const p = cfg.primary_color;
  return [
    `.accent-bar{height:6px;background:${p};border-radius:999px;margin-bottom:22px}`,
    '.co-name{font-size:23px;font-weight:900}',
    `.doc-title{display:inline-block;font-size:13px;font-weight:800;color:#fff;background:${p};padding:6px 18px;border-radius:999px}`,
    '.ref{font-size:22px;font-weight:900}',
    '.qr{width:88px;height:88px;border:1px solid #e5e7eb}',
    `.party{background:#fff;border-inline-start:4px solid ${p};border-radius:8px;box-shadow:0 1px 4px rgba(15,23,42,.08)}`,
    `table.items th{border-bottom:3px solid ${p};color:${p};text-transform:uppercase}`,
    'table.items tbody tr:nth-child(even) td{background:#f8fafc}',
    '.tot-box{min-width:300px;padding-inline:0}',
    `.t-tot{background:${p};color:#fff;border-radius:10px;padding:10px 14px;margin-top:8px;font-weight:900}`,
    '.footer-bar{background:#f8fafc;border:1px solid #e5e7eb;color:#374151}',
    '.powered{display:table;margin-inline:auto;padding:5px 16px;background:#f3f4f6;border-radius:999px}',
  ].join('\n');
}

function minimalCss(cfg: SafeTemplate): string {
  const p = cfg.primary_color;
  return [
    '.hdr{padding-bottom:28px;margin-bottom:28px;border-bottom:1px solid #e5e7eb}',
    '.co-name{font-size:20px;font-weight:700}',
    '.doc-title{font-size:12px;font-weight:600;color:#9ca3af;letter-spacing:2px;text-transform:uppercase}',
    '.ref{font-size:19px;font-weight:700}',
    '.qr{width:80px;height:80px}',
    '.logo{height:52px;max-width:200px}',
    '.party{padding:0 0 16px;margin-top:0;border-bottom:1px solid #e5e7eb}',
    'table.items th{border-bottom:2px solid #111827}',
    'table.items td{border-bottom:1px solid #f3f4f6}',
    '.tot-box{min-width:280px;padding-inline:0}',
    `.t-tot{border-top:1px solid #111827;margin-top:6px;padding-top:10px;font-weight:700;color:${p}}`,
    '.footer-bar{border-top:1px solid #e5e7eb;border-radius:0;padding:10px 0 0;font-size:11px;color:#6b7280}',
    '.powered{font-size:10px}',
    '.powered .dot{display:none}',
  ].join('\n');
}

/** The layout's own rules; `darkHeader` is the classic header filled with the primary colour. */
export function layoutCss(cfg: SafeTemplate, darkHeader: boolean): string {
  if (cfg.layout === 'modern') return modernCss(cfg);
  if (cfg.layout === 'minimal') return minimalCss(cfg);
  return classicCss(cfg, darkHeader);
}
