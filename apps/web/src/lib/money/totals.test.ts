import { describe, expect, it } from 'vitest';
import shared from '../../../../../fixtures/document_totals.json';
import type { LineFigures } from './lines';
import { computeTotals, documentTotals, type TotalsOptions } from './totals';

const line = (key: string, quantity: number, unit_price: number, tax_rate: number, more: LineFigures = {}): LineFigures => ({
  key,
  description: key,
  quantity,
  unit_price,
  tax_rate,
  ...more,
});

// The cases the server must compute to the same fils; figures named as the server names them.
interface SharedLine {
  quantity: number;
  unit_price: number;
  tax_rate: number;
  discount?: { type: string; value: number };
}
interface SharedTotalsCase {
  name: string;
  lines: SharedLine[];
  document: { type: string; value: number } | null;
  want: Record<string, number>;
  want_lines: Array<Record<string, number>>;
}
const sharedCases = shared.compute_totals as SharedTotalsCase[];
// A shared line as the form holds it: its discount in the form's own fields.
const formLine = ({ quantity, unit_price, tax_rate, discount }: SharedLine, i: number): LineFigures =>
  line(`l${i}`, quantity, unit_price, tax_rate, discount ? { disc_type: discount.type, disc_value: discount.value } : {});
const camelKeys = (figures: Record<string, number>) =>
  Object.fromEntries(Object.entries(figures).map(([k, v]) => [k.replace(/_([a-z])/g, (_m, c: string) => c.toUpperCase()), v]));

describe('computeTotals', () => {
  it.each(sharedCases)('$name', ({ lines, document, want, want_lines }) => {
    const t = computeTotals(lines.map(formLine), document);
    expect(t).toMatchObject(camelKeys(want));
    expect(t.lines).toHaveLength(want_lines.length);
    want_lines.forEach((w, i) => expect(t.lines[i]).toMatchObject(camelKeys(w)));
  });

  // The form's own readings: the server refuses a price finer than the fils, and reads the
  // document discount in one spelling only.
  it('rounds the unit price to the fils before the quantity', () => {
    const t = computeTotals([line('a', 3, 0.3335, 0)], { discount_type: 'amount', discount_value: 0.001 });
    expect(t).toMatchObject({ gross: 1.002, invoiceDiscount: 0.001, subtotal: 1.001 });
    expect(t.lines[0]).toMatchObject({ gross: 1.002 });
  });
});

describe('documentTotals', () => {
  const mixed = [
    line('std', 2, 1.5, 16),
    line('zero', 1, 10, 0, { zero_rated: true }),
    line('exempt', 1, 4, 0),
    { key: 'blank', description: '  ', quantity: 1, unit_price: 99, tax_rate: 16 },
  ];

  it.each<[string, LineFigures[], unknown, TotalsOptions, Record<string, unknown>, Array<[string, number, number]>]>([
    [
      'no discount: plain sums, breakdown by kind and rate',
      mixed,
      null,
      {},
      { subtotal: 17, tax: 0.48, total: 17.48, count: 3, detail: null },
      [
        ['الضريبة العامة على المبيعات 16%', 3, 0.48],
        ['معفاة 0%', 4, 0],
        ['نسبة صفرية 0%', 10, 0],
      ],
    ],
    [
      'export: every 0 % line is zero-rated',
      [line('a', 1, 4, 0), line('b', 1, 6, 0)],
      null,
      { exportDoc: true },
      { subtotal: 10, tax: 0 },
      [['نسبة صفرية 0%', 10, 0]],
    ],
    ['not registered: no breakdown', mixed, null, { registered: false }, { subtotal: 17, count: 3 }, []],
    [
      'purchase: percent discount on the line, never the fils path',
      [line('a', 2, 10, 16, { discount_pct: 10, disc_type: 'amount', disc_value: 5 })],
      null,
      { mode: 'purchase' },
      { subtotal: 18, tax: 2.88, total: 20.88, discountByKey: { a: 2 }, detail: null },
      [['الضريبة العامة على المبيعات 16%', 18, 2.88]],
    ],
    [
      'discounted: rows from the fils figures',
      [line('a', 1, 10, 16), line('b', 1, 10, 16), line('c', 1, 10, 8)],
      { type: 'amount', value: 10 },
      {},
      { subtotal: 20, tax: 2.667, netByKey: { a: 6.666, b: 6.667, c: 6.667 }, discountByKey: { a: 3.334, b: 3.333, c: 3.333 } },
      [
        ['الضريبة العامة على المبيعات 16%', 13.333, 2.134],
        ['الضريبة العامة على المبيعات 8%', 6.667, 0.533],
      ],
    ],
  ])('%s', (_name, lines, doc, options, want, rows) => {
    const t = documentTotals(lines, doc, options);
    expect(t).toMatchObject(want);
    expect(t.byRate.map((r) => [r.label, Number(r.base.toFixed(6)), Number(r.tax.toFixed(6))])).toEqual(rows);
  });
});
