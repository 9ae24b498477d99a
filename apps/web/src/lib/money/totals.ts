// Document totals. With any discount the arithmetic runs in whole fils so that
// the line nets add up to the document net exactly.
import { allocateLargestRemainder } from './allocate';
import { countedDiscount, lineCounts, lineDiscount, anyDiscount, type Discount, type LineFigures } from './lines';
import { fromFils, round3, toFils, toNumber } from './round';
import { TAX_EXEMPT_LABEL, TAX_ZERO_LABEL, taxStandardLabel } from './strings';

/** One line of the discount detail. */
export interface DiscountLineTotals {
  key: string;
  gross: number;
  ownDiscount: number;
  invoiceShare: number;
  discount: number;
  net: number;
  tax: number;
}

/** The discount detail of a document, in dinars; per line in the order given. */
export interface DiscountTotals {
  gross: number;
  lineDiscount: number;
  invoiceDiscount: number;
  discount: number;
  subtotal: number;
  tax: number;
  total: number;
  lines: DiscountLineTotals[];
}

/** The same records with every figure in whole fils. */
export type FilsLineTotals = DiscountLineTotals;
export type FilsTotals = DiscountTotals;

function keyOf(line: LineFigures, index: number): string {
  return typeof line.key === 'string' && line.key !== '' ? line.key : String(index);
}

function discountFils(discount: Discount, baseFils: number): number {
  return discount.type === 'percent' ? toFils((baseFils / 1000) * (Math.min(discount.value, 100) / 100)) : toFils(discount.value);
}

/** Totals with discounts (sales), in fils: own discounts, then the document discount spread by largest remainder. */
export function computeTotalsFils(lines: readonly LineFigures[], documentDiscount: unknown): FilsTotals {
  const rows = lines.map((line, i) => {
    const gross = toFils(toNumber(line.quantity) * round3(toNumber(line.unit_price)));
    const own = lineDiscount(line);
    const ownFils = own && gross > 0 ? Math.min(Math.max(discountFils(own, gross), 0), gross) : 0;
    return { key: keyOf(line, i), gross, own: ownFils, after: Math.max(gross - ownFils, 0), rate: toNumber(line.tax_rate) };
  });
  const base = rows.reduce((a, r) => a + r.after, 0);
  const doc = countedDiscount(documentDiscount);
  const invoiceDiscount = doc && base > 0 ? Math.min(discountFils(doc, base), base) : 0;
  const shares = allocateLargestRemainder(
    invoiceDiscount,
    rows.map((r) => r.after),
  );
  const out = rows.map((r, i): FilsLineTotals => {
    const share = shares[i] ?? 0;
    const net = r.gross - r.own - share;
    return {
      key: r.key,
      gross: r.gross,
      ownDiscount: r.own,
      invoiceShare: share,
      discount: r.own + share,
      net,
      tax: toFils((net / 1000) * (r.rate / 100)),
    };
  });
  const sum = (pick: (l: FilsLineTotals) => number) => out.reduce((a, l) => a + pick(l), 0);
  const lineDiscountFils = sum((l) => l.ownDiscount);
  const subtotal = sum((l) => l.net);
  const tax = sum((l) => l.tax);
  return {
    gross: sum((l) => l.gross),
    lineDiscount: lineDiscountFils,
    invoiceDiscount,
    discount: lineDiscountFils + invoiceDiscount,
    subtotal,
    tax,
    total: subtotal + tax,
    lines: out,
  };
}

function inDinars(t: FilsTotals): DiscountTotals {
  return {
    gross: fromFils(t.gross),
    lineDiscount: fromFils(t.lineDiscount),
    invoiceDiscount: fromFils(t.invoiceDiscount),
    discount: fromFils(t.discount),
    subtotal: fromFils(t.subtotal),
    tax: fromFils(t.tax),
    total: fromFils(t.total),
    lines: t.lines.map((l) => ({
      key: l.key,
      gross: fromFils(l.gross),
      ownDiscount: fromFils(l.ownDiscount),
      invoiceShare: fromFils(l.invoiceShare),
      discount: fromFils(l.discount),
      net: fromFils(l.net),
      tax: fromFils(l.tax),
    })),
  };
}

/** Totals with discounts (sales documents), every figure in dinars. */
export function computeTotals(lines: readonly LineFigures[], documentDiscount: unknown): DiscountTotals {
  return inDinars(computeTotalsFils(lines, documentDiscount));
}

export type TaxKind = 'standard' | 'zero' | 'exempt';

/** One row of the tax breakdown. */
export interface TaxRow {
  key: string;
  kind: TaxKind;
  label: string;
  rate: number;
  base: number;
  tax: number;
}

/** What the totals panel shows. */
export interface Totals {
  subtotal: number;
  tax: number;
  total: number;
  byRate: TaxRow[];
  count: number;
  netByKey: Record<string, number>;
  discountByKey: Record<string, number>;
  /** Present when any discount applies. */
  detail: DiscountTotals | null;
}

export interface TotalsOptions {
  mode?: 'sales' | 'purchase';
  /** Registered for sales tax; the breakdown is empty otherwise. Default true. */
  registered?: boolean;
  exportDoc?: boolean;
}

function taxKind(rate: number, line: LineFigures, exportDoc: boolean): TaxKind {
  if (rate > 0) return 'standard';
  return exportDoc || line.zero_rated === true ? 'zero' : 'exempt';
}

const KIND_LABEL: Record<Exclude<TaxKind, 'standard'>, string> = { zero: TAX_ZERO_LABEL, exempt: TAX_EXEMPT_LABEL };

/**
 * The totals record of a document. Without any discount (and always for
 * purchases) the figures are the plain unrounded products, as the back end's
 * stored figures are authoritative; with a discount they come from computeTotals.
 */
export function documentTotals(lines: readonly LineFigures[], documentDiscount: unknown, options: TotalsOptions = {}): Totals {
  const { mode = 'sales', registered = true, exportDoc = false } = options;
  const counting = lines.map((line, i) => ({ line, key: keyOf(line, i) })).filter((c) => lineCounts(c.line));
  const discounted = mode === 'sales' && anyDiscount(lines, documentDiscount);
  const fils = discounted
    ? computeTotalsFils(
        counting.map((c) => c.line),
        documentDiscount,
      )
    : null;

  // Per line: net, tax, discount; fils when discounted so the groups add up exactly.
  const figures = counting.map((c, i) => {
    const rate = toNumber(c.line.tax_rate);
    const kind = taxKind(rate, c.line, exportDoc);
    const f = fils?.lines[i];
    if (f) return { key: c.key, rate, kind, net: f.net, tax: f.tax, discount: f.discount };
    const gross = toNumber(c.line.quantity) * toNumber(c.line.unit_price);
    const pct = mode === 'purchase' ? toNumber(c.line.discount_pct) / 100 : 0;
    const net = gross * (1 - pct);
    return { key: c.key, rate, kind, net, tax: (net * rate) / 100, discount: gross * pct };
  });
  const shown = (x: number) => (fils ? fromFils(x) : x);

  const groups = new Map<string, TaxRow>();
  if (registered) {
    for (const f of figures) {
      const key = `${f.kind}:${f.rate}`;
      const row = groups.get(key) ?? {
        key,
        kind: f.kind,
        label: f.kind === 'standard' ? taxStandardLabel(f.rate) : KIND_LABEL[f.kind],
        rate: f.rate,
        base: 0,
        tax: 0,
      };
      row.base += f.net;
      row.tax += f.tax;
      groups.set(key, row);
    }
  }
  const byRate = [...groups.values()]
    .map((r) => ({ ...r, base: shown(r.base), tax: shown(r.tax) }))
    .sort((a, b) => b.rate - a.rate || (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));

  const netByKey: Record<string, number> = {};
  const discountByKey: Record<string, number> = {};
  for (const f of figures) {
    netByKey[f.key] = shown(f.net);
    discountByKey[f.key] = shown(f.discount);
  }
  const subtotal = figures.reduce((a, f) => a + f.net, 0);
  const tax = figures.reduce((a, f) => a + f.tax, 0);
  return {
    subtotal: shown(subtotal),
    tax: shown(tax),
    total: shown(subtotal + tax),
    byRate,
    count: counting.length,
    netByKey,
    discountByKey,
    detail: fils ? inDinars(fils) : null,
  };
}
