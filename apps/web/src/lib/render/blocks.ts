// The blocks shared by documents: header, party, items table, totals box,
// notes, signatures, footer bar, e-invoice notice and the "powered" line.
import type { LetterheadState } from '@/lib/documents/template-config';
import { displayAddress, displayName, type DocLanguage, type Party } from '@/lib/documents/parties';
import type { SalesDocLine } from '@/lib/documents/sales-data';
import { cutNoise, toFils } from '@/lib/money/round';
import { productSite } from './brand';
import { bdi, bdiLines, esc } from './esc';
import { fixed3, isolated, numberOrNull, numSpan, plainAmount, rateText } from './format';
import { cleanDataUrl, LOGO_TYPES } from '@/lib/images/image-types';
import type { Labels } from './labels';
import type { SafeTemplate } from './sanitize';

export interface RenderCtx {
  cfg: SafeTemplate;
  L: Labels;
  lang: DocLanguage;
  darkHeader: boolean;
  letterhead: LetterheadState;
}

const MINUS = '\u2212';
const BASE64 = /^[A-Za-z0-9+/]+={0,2}$/;

/** Only a clean raster data URL is ever placed as a logo. */
export function logoSrc(party: Party | null | undefined): string | null {
  const url = party?.logo_url;
  return typeof url === 'string' ? cleanDataUrl(url, LOGO_TYPES) : null;
}

/** The data URL of a QR base64 text, when it is plain base64. */
export function qrSrc(base64: unknown): string | null {
  return typeof base64 === 'string' && base64 !== '' && BASE64.test(base64) ? `data:image/png;base64,${base64}` : null;
}

export interface HeaderInput {
  company: Party;
  docTitle: string;
  refLabel: string;
  reference: string;
  dates: ReadonlyArray<readonly [label: string, value: string | null]>;
  qr?: string | null;
}

function labelled(label: string, valueHtml: string): string {
  return `<b>${esc(label)}:</b> ${valueHtml}`;
}

export function headerBlock(ctx: RenderCtx, input: HeaderInput): string {
  const { cfg, L, lang } = ctx;
  const company = input.company;
  const parts: string[] = [];
  const taxLine =
    cfg.show_tax_number && company.tax_number ? `<div class="co-d">${labelled(L.taxId, numSpan(company.tax_number))}</div>` : '';
  if (ctx.letterhead.on) {
    // The paper carries the company's name, address and logo.
    parts.push(taxLine);
  } else {
    const logo = cfg.show_logo ? logoSrc(company) : null;
    if (logo) parts.push(`<img class="logo" src="${logo}" alt="logo">`);
    parts.push(`<div class="co-name">${bdi(displayName(company, lang))}</div>`);
    const address = displayAddress(company, lang);
    if (address) parts.push(`<div class="co-info">${bdiLines(address)}</div>`);
    parts.push(taxLine);
    if (company.phone) parts.push(`<div class="co-d">${labelled(L.phone, numSpan(company.phone))}</div>`);
  }
  const meta = [
    `<div class="doc-title">${esc(input.docTitle)}</div>`,
    `<div class="ref-lbl">${esc(input.refLabel)}</div>`,
    `<div class="ref">${esc(input.reference)}</div>`,
  ];
  for (const [label, value] of input.dates) {
    if (value) meta.push(`<div class="dt">${labelled(label, numSpan(isolated(value)))}</div>`);
  }
  const qr = qrSrc(input.qr);
  if (qr) meta.push(`<img class="qr" src="${qr}" alt="QR">`);
  const bar = cfg.layout === 'modern' ? '<div class="accent-bar"></div>' : '';
  return `${bar}<div class="hdr"><div class="co">${parts.join('')}</div><div class="meta${qr ? ' has-qr' : ''}">${meta.join('')}</div></div>`;
}

export function partyBlock(ctx: RenderCtx, label: string, party: Party | null, fallbackName: string): string {
  const { cfg, L, lang } = ctx;
  const name = party ? displayName(party, lang) : '';
  const address = party ? displayAddress(party, lang) : '';
  const meta: string[] = [];
  if (party && cfg.show_tax_number && party.tax_number) meta.push(`<span>${labelled(L.taxId, numSpan(party.tax_number))}</span>`);
  if (party?.phone) meta.push(`<span>${labelled(L.phone, numSpan(party.phone))}</span>`);
  return (
    `<div class="party"><div class="party-lbl">${esc(label)}</div>` +
    `<div class="party-name">${bdi(name || fallbackName)}</div>` +
    (address ? `<div class="party-addr">${bdiLines(address)}</div>` : '') +
    (meta.length > 0 ? `<div class="party-meta">${meta.join('')}</div>` : '') +
    '</div>'
  );
}

export interface LineFigures {
  /** After the line's discount, before tax. */
  net: number;
  tax: number;
  gross: number;
  discount: number;
}

function num(value: unknown): number {
  return numberOrNull(value) ?? 0;
}

/** The printed figures of a line; `anyDiscount` when some line of the document has one. */
export function lineFigures(line: SalesDocLine, anyDiscount: boolean): LineFigures {
  const qty = num(line.quantity);
  const price = num(line.unit_price);
  const rate = num(line.tax_rate);
  const plain = qty * price;
  if (!anyDiscount) {
    const gross = plain * (1 + rate / 100);
    return { net: plain, tax: gross - plain, gross, discount: 0 };
  }
  const discount = Math.max(0, num(line.discount_amount));
  const net = Math.round(cutNoise(toFils(plain) - discount * 1000)) / 1000;
  const stored = numberOrNull(line.tax_amount);
  const tax = stored ?? (net * rate) / 100;
  return { net, tax, gross: net + tax, discount };
}

/** Quantities and rates without trailing zeros (2.500 → 2.5, 3.000 → 3). */
export function trimmedNumber(value: unknown): string {
  const x = num(value);
  return String(Number(cutNoise(x).toFixed(3)));
}

function description(line: SalesDocLine, lang: DocLanguage): string {
  return (lang === 'ar' ? line.description_ar || line.description : line.description || line.description_ar) ?? '';
}

function qtyCell(ctx: RenderCtx, line: SalesDocLine): string {
  const unit = ctx.cfg.show_unit === true && line.unit ? String(line.unit).trim().slice(0, 30) : '';
  return numSpan(trimmedNumber(line.quantity)) + (unit ? ` <span class="unit">${bdi(unit)}</span>` : '');
}

export function anyLineDiscount(items: readonly SalesDocLine[]): boolean {
  return items.some((line) => num(line.discount_amount) > 0);
}

function discountCell(figures: LineFigures): string {
  return figures.discount > 0 ? numSpan(`${MINUS}${fixed3(figures.discount)}`) : '—';
}

export function itemsTable(ctx: RenderCtx, items: readonly SalesDocLine[], currency: string): string {
  const { L, lang } = ctx;
  const anyDiscount = anyLineDiscount(items);
  const breakdown = ctx.cfg.show_tax_breakdown === true;
  const head: string[] = [];
  const rows: string[] = [];
  if (breakdown) {
    head.push(L.itemDesc, L.qty, L.unitPriceExclTax, L.taxRate, L.taxValue, L.unitPriceInclTax);
    if (anyDiscount) head.push(L.discount);
    head.push(L.lineTotalInclTax);
  } else {
    head.push(L.itemDesc, L.qty, L.unitPrice, L.taxRate);
    if (anyDiscount) head.push(L.discount);
    head.push(L.lineTotal);
  }
  for (const line of items) {
    const f = lineFigures(line, anyDiscount);
    const qty = num(line.quantity);
    const price = num(line.unit_price);
    const rate = num(line.tax_rate);
    const cells = [`<td class="c-desc">${bdi(description(line, lang))}</td>`, `<td class="c-n">${qtyCell(ctx, line)}</td>`];
    if (breakdown) {
      const unitAfter = qty !== 0 ? f.gross / qty : price * (1 + rate / 100);
      cells.push(
        `<td class="c-amt">${numSpan(fixed3(price))}</td>`,
        `<td class="c-n">${numSpan(rateText(rate))}</td>`,
        `<td class="c-amt">${numSpan(fixed3(f.gross - f.net))}</td>`,
        `<td class="c-amt">${numSpan(fixed3(unitAfter))}</td>`,
      );
    } else {
      cells.push(`<td class="c-amt">${numSpan(fixed3(price))}</td>`, `<td class="c-n">${numSpan(rateText(rate))}</td>`);
    }
    if (anyDiscount) cells.push(`<td class="c-n">${discountCell(f)}</td>`);
    cells.push(`<td class="c-amt">${numSpan(plainAmount(f.gross, currency))}</td>`);
    rows.push(`<tr>${cells.join('')}</tr>`);
  }
  if (rows.length === 0) rows.push(`<tr><td class="c-n" colspan="${head.length}">${esc(L.noData)}</td></tr>`);
  const th = head.map((h, i) => `<th${i === 0 ? '' : ' class="c-n"'}>${esc(h)}</th>`).join('');
  return `<table class="items${breakdown ? ' brk' : ''}"><thead><tr>${th}</tr></thead><tbody>${rows.join('')}</tbody></table>`;
}

export interface TotalsRow {
  label: string;
  /** Already formatted text; escaped here. */
  value: string;
  total?: boolean;
}

export function totalsBox(rows: readonly TotalsRow[], widthPx?: number): string {
  const body = rows
    .map(
      (r) =>
        `<div class="t-row${r.total ? ' t-tot' : ''}"><span class="t-lbl">${esc(r.label)}</span><span class="t-val">${esc(r.value)}</span></div>`,
    )
    .join('');
  return `<div class="tot-box"${widthPx ? ` style="min-width:${widthPx}px"` : ''}>${body}</div>`;
}

export interface SalesTotals {
  subtotal: number;
  tax_amount: number;
  total: number;
  discount_amount?: number;
  currency: string;
}

/** The totals rows of a sales document: the discount trio only when a discount exists. */
export function salesTotalsRows(L: Labels, t: SalesTotals): TotalsRow[] {
  const discount = num(t.discount_amount);
  const rows: TotalsRow[] =
    discount > 0
      ? [
          { label: L.grossBeforeDiscount, value: plainAmount(num(t.subtotal) + discount, t.currency) },
          { label: L.discount, value: `${MINUS}${plainAmount(discount, t.currency)}` },
          { label: L.netBeforeTax, value: plainAmount(t.subtotal, t.currency) },
        ]
      : [{ label: L.subtotalExclTax, value: plainAmount(t.subtotal, t.currency) }];
  rows.push({ label: L.totalTax, value: plainAmount(t.tax_amount, t.currency) });
  rows.push({ label: L.grandTotal, value: plainAmount(t.total, t.currency), total: true });
  return rows;
}

export function notesBlock(label: string, text: string | null | undefined): string {
  if (typeof text !== 'string' || text.trim() === '') return '';
  return `<div class="notes"><b>${esc(label)}</b><p>${bdi(text)}</p></div>`;
}

export function signaturesBlock(labels: readonly string[]): string {
  const sigs = labels.map((l) => `<div class="sig"><div class="sig-line"></div><div class="sig-lbl">${esc(l)}</div></div>`);
  return `<div class="sigs">${sigs.join('')}</div>`;
}

export function footerBar(ctx: RenderCtx, company: Party): string {
  const note = ctx.cfg.footer_note.trim();
  if (note === '' || ctx.letterhead.on) return '';
  return `<div class="footer-bar"><span>${bdi(displayName(company, ctx.lang))}</span><span>${bdi(note)}</span></div>`;
}

export function jofotaraNotice(L: Labels, isNote: boolean): string {
  return `<div class="jofotara-footer"><span class="ok">&#10003;</span><span>${esc(isNote ? L.jofotaraNoticeNote : L.jofotaraNotice)}</span></div>`;
}

export function poweredLine(ctx: RenderCtx, pushedDown: boolean): string {
  if (ctx.letterhead.on) return '';
  const site = productSite();
  return (
    `<div class="powered"${pushedDown ? ' style="margin-top:auto;padding-top:20px;"' : ''}>` +
    `<span class="dot">• </span>${esc(ctx.L.poweredPrefix)} <b>${esc(ctx.L.productName)}</b>` +
    (site ? ` <span class="site">${esc(site)}</span>` : '') +
    '</div>'
  );
}
