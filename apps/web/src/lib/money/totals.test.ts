import { describe, expect, it } from 'vitest';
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

describe('computeTotals', () => {
  it('spreads a document discount over three equal lines, the first line winning the tie', () => {
    const t = computeTotals(
      [line('a', 1, 10, 16), line('b', 1, 10, 16), line('c', 1, 10, 16)],
      { type: 'amount', value: 10 },
    );
    expect(t.lines.map((l) => l.invoiceShare)).toEqual([3.334, 3.333, 3.333]);
    expect(t.lines.map((l) => l.net)).toEqual([6.666, 6.667, 6.667]);
    expect(t.lines.map((l) => l.tax)).toEqual([1.067, 1.067, 1.067]);
    expect(t).toMatchObject({ gross: 30, lineDiscount: 0, invoiceDiscount: 10, discount: 10, subtotal: 20, tax: 3.201, total: 23.201 });
  });

  it.each<[string, LineFigures[], unknown, Record<string, number>, Array<Record<string, number>>]>([
    [
      '15 % line discount on 2 × 3.335 (1.0005 rounds up)',
      [line('a', 2, 3.335, 16, { disc_type: 'percent', disc_value: 15 })],
      null,
      { gross: 6.67, lineDiscount: 1.001, subtotal: 5.669, tax: 0.907, total: 6.576 },
      [{ gross: 6.67, ownDiscount: 1.001, invoiceShare: 0, net: 5.669 }],
    ],
    [
      'document percent after the line discounts',
      [line('a', 2, 5, 16, { disc_type: 'percent', disc_value: 10 }), line('b', 1, 3, 0)],
      { type: 'percent', value: 10 },
      { gross: 13, lineDiscount: 1, invoiceDiscount: 1.2, discount: 2.2, subtotal: 10.8, tax: 1.296, total: 12.096 },
      [
        { ownDiscount: 1, invoiceShare: 0.9, discount: 1.9, net: 8.1, tax: 1.296 },
        { ownDiscount: 0, invoiceShare: 0.3, discount: 0.3, net: 2.7, tax: 0 },
      ],
    ],
    [
      'document amount capped at the lines after their own discounts',
      [line('a', 1, 4, 0, { disc_type: 'amount', disc_value: 1 })],
      { type: 'amount', value: 50 },
      { gross: 4, lineDiscount: 1, invoiceDiscount: 3, subtotal: 0, total: 0 },
      [{ net: 0 }],
    ],
    [
      'line amount clamped to the line',
      [line('a', 1, 2, 0, { disc_type: 'amount', disc_value: 5 }), line('b', 1, 1, 0)],
      null,
      { lineDiscount: 2, subtotal: 1 },
      [{ ownDiscount: 2, net: 0 }, { ownDiscount: 0, net: 1 }],
    ],
    [
      'unit price rounded to the fils before the quantity',
      [line('a', 3, 0.3335, 0)],
      { discount_type: 'amount', discount_value: 0.001 },
      { gross: 1.002, invoiceDiscount: 0.001, subtotal: 1.001 },
      [{ gross: 1.002 }],
    ],
    [
      'percent above 100 counts as 100',
      [line('a', 1, 7, 16, { disc_type: 'percent', disc_value: 150 })],
      null,
      { lineDiscount: 7, subtotal: 0, tax: 0 },
      [{ net: 0 }],
    ],
  ])('%s', (_name, lines, doc, want, wantLines) => {
    const t = computeTotals(lines, doc);
    expect(t).toMatchObject(want);
    wantLines.forEach((w, i) => expect(t.lines[i]).toMatchObject(w));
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
