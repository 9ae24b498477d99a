// The compact 80 mm variants of invoices, quotes and receipts: a narrow
// document of their own for roll printers.
import { displayName } from '@/lib/documents/parties';
import type { InvoiceDocData, QuoteDocData, ReceiptDocData, SalesDocLine } from '@/lib/documents/sales-data';
import { anyLineDiscount, lineFigures, logoSrc, qrSrc, salesTotalsRows, trimmedNumber, type TotalsRow } from '../blocks';
import { productSite } from '../brand';
import { bdi, esc } from '../esc';
import { fixed3, isolated, plainAmount } from '../format';
import { labelsFor, paymentMethodLabel, type Labels } from '../labels';
import type { SafeTemplate } from '../sanitize';
import { fontRules } from '../shell';
import { invoiceTitles, type BodyInput } from './sales-a4';

function compactCss(cfg: SafeTemplate): string {
  const p = cfg.primary_color;
  const muted = cfg.secondary_color;
  const separator =
    cfg.layout === 'minimal'
      ? '.sep{height:10px}'
      : cfg.layout === 'modern'
        ? `.sep{border-top:2px solid ${p};margin:8px 0}`
        : '.sep{border-top:1px dashed #999;margin:8px 0}';
  return [
    '@page{margin:0}',
    '*{box-sizing:border-box;margin:0;padding:0}',
    'html,body{-webkit-print-color-adjust:exact;print-color-adjust:exact}',
    `body{width:80mm;font-family:'${cfg.font_family}',Arial,sans-serif;font-size:12px;line-height:1.45;color:#111;background:#fff}`,
    '.pad{padding:10px}',
    '.co{text-align:center}',
    '.co img{display:block;height:32px;width:auto;max-width:100%;object-fit:contain;margin:0 auto 4px}',
    '.title{font-size:14px;font-weight:900}',
    cfg.layout === 'modern' ? `.co .title{display:inline-block;background:${p};color:#fff;padding:2px 12px;border-radius:999px}` : '',
    `.tax{font-size:10px;color:${muted}}`,
    separator,
    '.row{display:flex;justify-content:space-between;align-items:baseline;gap:8px}',
    '.row>span:last-child{text-align:end;flex-shrink:0}',
    '.row>span:first-child{min-width:0;overflow-wrap:anywhere}',
    '.item{font-weight:700}',
    '.tot{font-weight:900;font-size:14px;padding:3px 0}',
    `.tot-modern{background:${p};color:#fff;padding:4px 8px;border-radius:6px;margin-top:2px}`,
    '.qr{display:block;width:90px;height:90px;margin:8px auto 0;image-rendering:pixelated}',
    '.note{margin-top:6px;white-space:pre-wrap}',
    `.foot{text-align:center;color:${muted}}`,
    `.brand{text-align:center;font-size:10px;color:${muted};margin-top:6px;padding-bottom:4px;border-bottom:1px ${cfg.layout === 'minimal' ? 'solid #eee' : 'dashed #bbb'}}`,
    '.brand .site{direction:ltr;unicode-bidi:isolate}',
    '.num{direction:ltr;unicode-bidi:isolate}',
    cfg.language === 'ar' ? '*{letter-spacing:0!important}' : '',
  ]
    .filter((r) => r !== '')
    .join('\n');
}

function rowHtml(labelHtml: string, valueHtml: string, cls = ''): string {
  return `<div class="row${cls ? ` ${cls}` : ''}"><span>${labelHtml}</span><span>${valueHtml}</span></div>`;
}

function row(label: string, valueHtml: string, cls = ''): string {
  return rowHtml(esc(label), valueHtml, cls);
}

function num(value: unknown): string {
  return `<span class="num">${esc(value)}</span>`;
}

interface CompactInput {
  cfg: SafeTemplate;
  origin: string;
  title: string;
  company: InvoiceDocData['company'];
  head: string[];
  items?: SalesDocLine[];
  totals?: TotalsRow[];
  extra?: TotalsRow[];
  qr?: string | null;
  notes: Array<[string, string | null]>;
}

function itemRows(cfg: SafeTemplate, items: readonly SalesDocLine[]): string {
  const anyDiscount = anyLineDiscount(items);
  const rows = items.map((line) => {
    const desc = (cfg.language === 'ar' ? line.description_ar || line.description : line.description || line.description_ar) ?? '';
    const unit = cfg.show_unit === true && line.unit ? ` ${bdi(String(line.unit).trim().slice(0, 30))}` : '';
    return rowHtml(`${bdi(desc)} x${esc(trimmedNumber(line.quantity))}${unit}`, num(fixed3(lineFigures(line, anyDiscount).gross)), 'item');
  });
  return rows.length > 0 ? rows.join('') : row(labelsFor(cfg.language).noData, '');
}

function totalRows(rows: readonly TotalsRow[], modern: boolean): string {
  return rows.map((r) => row(r.label, num(r.value), r.total ? (modern ? 'tot tot-modern' : 'tot') : '')).join('');
}

function compact(input: CompactInput): string {
  const { cfg } = input;
  const L = labelsFor(cfg.language);
  const lang = cfg.language;
  const modern = cfg.layout === 'modern';
  const logo = cfg.show_logo ? logoSrc(input.company) : null;
  const co = [
    logo ? `<img src="${logo}" alt="logo">` : '',
    `<div class="title">${bdi(displayName(input.company, lang))}</div>`,
    cfg.show_tax_number && input.company.tax_number ? `<div class="tax">${esc(L.taxId)}: ${num(input.company.tax_number)}</div>` : '',
  ].join('');
  const parts = [`<div class="co">${co}</div>`, '<div class="sep"></div>', ...input.head];
  if (input.items) parts.push('<div class="sep"></div>', itemRows(cfg, input.items));
  if (input.totals) parts.push('<div class="sep"></div>', totalRows(input.totals, modern));
  if (input.extra) parts.push(totalRows(input.extra, modern));
  const qr = qrSrc(input.qr);
  if (qr) parts.push(`<img class="qr" src="${qr}" alt="QR">`);
  for (const [label, text] of input.notes) {
    if (text && text.trim() !== '') parts.push(`<div class="note"><b>${esc(label)}:</b> ${bdi(text)}</div>`);
  }
  const site = productSite();
  const footNote = cfg.footer_note.trim() || L.thankYou;
  parts.push(
    '<div class="sep"></div>',
    `<div class="foot">${bdi(footNote)}</div>`,
    `<div class="brand">${esc(L.poweredPrefix)} <b>${esc(L.productName)}</b>${site ? ` · <span class="site">${esc(site)}</span>` : ''}</div>`,
  );
  return (
    `<!DOCTYPE html><html dir="${lang === 'ar' ? 'rtl' : 'ltr'}" lang="${lang}"><head><meta charset="utf-8">` +
    `<title>${esc(input.title)}</title><style>\n${fontRules(cfg.font_family, input.origin)}\n${compactCss(cfg)}\n</style></head>` +
    `<body><div class="pad">${parts.join('')}</div></body></html>`
  );
}

function metaRows(pairs: ReadonlyArray<readonly [string, string | null]>): string[] {
  return pairs.filter(([, v]) => v).map(([label, value]) => row(label, num(isolated(value ?? ''))));
}

function customerRows(L: Labels, cfg: SafeTemplate, label: string, customer: InvoiceDocData['customer']): string[] {
  const out = [row(label, bdi(customer ? displayName(customer, cfg.language) || L.cashCustomer : L.cashCustomer))];
  if (customer && cfg.show_tax_number && customer.tax_number) out.push(row(L.taxId, num(customer.tax_number)));
  return out;
}

export function invoiceCompact(input: BodyInput<InvoiceDocData>): string {
  const { data: d, cfg } = input;
  const L = labelsFor(cfg.language);
  const titles = invoiceTitles(L, d);
  return compact({
    cfg,
    origin: input.origin,
    title: `${titles.title} ${d.reference}`,
    company: d.company,
    head: [
      row(titles.title, num(d.reference), 'b'),
      ...metaRows([
        [L.issueDate, d.issue_date],
        [L.dueDate, d.due_date],
        [L.relatedInvoice, d.related_invoice_reference],
      ]),
      ...customerRows(L, cfg, L.billTo, d.customer),
    ],
    items: d.items,
    totals: salesTotalsRows(L, d),
    qr: d.qr_code_base64,
    notes: [[L.notes, d.notes]],
  });
}

export function quoteCompact(input: BodyInput<QuoteDocData>): string {
  const { data: d, cfg } = input;
  const L = labelsFor(cfg.language);
  return compact({
    cfg,
    origin: input.origin,
    title: `${L.quoteTitle} ${d.reference}`,
    company: d.company,
    head: [
      row(L.quoteTitle, num(d.reference), 'b'),
      ...metaRows([
        [L.issueDate, d.issue_date],
        [L.expiryDate, d.expiry_date],
      ]),
      ...customerRows(L, cfg, L.billTo, d.customer),
    ],
    items: d.items,
    totals: salesTotalsRows(L, d),
    notes: [
      [L.termsConditions, d.terms_conditions],
      [L.notes, d.notes],
    ],
  });
}

export function receiptCompact(input: BodyInput<ReceiptDocData>): string {
  const { data: d, cfg } = input;
  const L = labelsFor(cfg.language);
  const method = d.payment_method ? paymentMethodLabel(d.payment_method, L) : null;
  const cheque = (d.payment_method === 'check' || d.payment_method === 'cheque') && d.check_number ? d.check_number : null;
  return compact({
    cfg,
    origin: input.origin,
    title: `${L.receiptTitle} ${d.reference}`,
    company: d.company,
    head: [
      row(L.receiptTitle, num(d.reference), 'b'),
      ...metaRows([[L.paymentDate, d.payment_date]]),
      ...(method ? [row(L.paymentMethod, bdi(method))] : []),
      ...(d.related_invoice_reference ? [row(L.relatedInvoice, num(d.related_invoice_reference))] : []),
      ...(cheque ? [row(L.checkNumber, num(cheque))] : []),
      ...(d.reference_number ? [row(L.referenceNumber, num(d.reference_number))] : []),
      ...customerRows(L, cfg, L.receivedFrom, d.customer),
    ],
    extra: [{ label: L.amountReceived, value: plainAmount(d.amount, d.currency), total: true }],
    notes: [[L.notes, d.notes]],
  });
}
