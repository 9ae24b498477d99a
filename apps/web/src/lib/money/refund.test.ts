import { describe, expect, it } from 'vitest';
import shared from '../../../../../fixtures/document_totals.json';
import { toFils } from './round';
import {
  allocateRefund,
  creditNoteDiscount,
  proportionalRefund,
  splitGrossLine,
  type GrossLineSplit,
  type RefundQuantity,
  type SoldLine,
} from './refund';

describe('splitGrossLine', () => {
  it.each<[string, [number, number, number, number], GrossLineSplit]>([
    ['16 %', [1.16, 3, 0, 16], { unit_price: 1, line_total: 3, tax_amount: 0.48, gross_total: 3.48, discount: 0 }],
    [
      '16 % with a gross discount',
      [11.6, 2, 1.16, 16],
      { unit_price: 10, line_total: 19, tax_amount: 3.04, gross_total: 22.04, discount: 1 },
    ],
    [
      'net rounded, tax takes the rest',
      [0.999, 7, 0, 16],
      { unit_price: 0.861, line_total: 6.028, tax_amount: 0.965, gross_total: 6.993, discount: 0 },
    ],
    ['0 %', [2.5, 3, 0.5, 0], { unit_price: 2.5, line_total: 7, tax_amount: 0, gross_total: 7, discount: 0.5 }],
    ['no quantity: the net unit', [1.16, 0, 0, 16], { unit_price: 1, line_total: 0, tax_amount: 0, gross_total: 0, discount: 0 }],
    ['no quantity at 0 %', [2.3456, 0, 0, 0], { unit_price: 2.346, line_total: 0, tax_amount: 0, gross_total: 0, discount: 0 }],
  ])('%s', (_name, [g, q, d, r], want) => {
    expect(splitGrossLine(g, q, d, r)).toEqual(want);
  });
});

describe('proportionalRefund', () => {
  it('refunding 1 of 3 three times adds up to the line exactly', () => {
    const pieces = [0, 1, 2].map((already) => proportionalRefund(3, 10, 1.6, 1, 1, already));
    expect(pieces).toEqual([
      { line_total: 3.333, tax_amount: 0.534, gross: 3.867, discount: 0.333 },
      { line_total: 3.334, tax_amount: 0.532, gross: 3.866, discount: 0.334 },
      { line_total: 3.333, tax_amount: 0.534, gross: 3.867, discount: 0.333 },
    ]);
    const fils = (pick: (p: (typeof pieces)[number]) => number) => pieces.reduce((a, p) => a + toFils(pick(p)), 0);
    expect([fils((p) => p.line_total), fils((p) => p.tax_amount), fils((p) => p.gross), fils((p) => p.discount)]).toEqual([
      10000, 1600, 11600, 1000,
    ]);
  });

  // The cases the server must split the same way (its net and tax are line_total and tax_amount here).
  type SharedRefundCase = [string, Parameters<typeof proportionalRefund>, { net: number; tax: number; gross: number; discount: number }];
  it.each(shared.proportional_refund as SharedRefundCase[])('%s', (_name, args, want) => {
    const r = proportionalRefund(...args);
    expect({ net: r.line_total, tax: r.tax_amount, gross: r.gross, discount: r.discount }).toEqual(want);
  });
});

describe('allocateRefund', () => {
  const sold: SoldLine[] = [
    { id: '10', product_id: 'p', quantity: 2, line_total: 20, tax_amount: 3.2 },
    { id: '9', product_id: 'p', quantity: 1, line_total: 9, tax_amount: 1.44 },
    { id: '11', product_id: 'q', quantity: 1, line_total: 5, tax_amount: 0, discount: 0.5 },
  ];
  const slim = (r: ReturnType<typeof allocateRefund>) =>
    r.ok ? r.value.map((p) => [p.id, p.quantity, p.line_total, p.tax_amount, p.gross, p.discount]) : r.error;

  it.each<[string, RefundQuantity[], RefundQuantity[], unknown]>([
    [
      'earlier refunds skip the first lines by id',
      [{ product_id: 'p', quantity: 1 }],
      [
        { product_id: 'p', quantity: 2 },
        { product_id: 'q', quantity: 1 },
      ],
      [
        ['10', 2, 20, 3.2, 23.2, 0],
        ['11', 1, 5, 0, 5, 0.5],
      ],
    ],
    [
      'fills lines in id order',
      [],
      [{ product_id: 'p', quantity: 1.5 }],
      [
        ['9', 1, 9, 1.44, 10.44, 0],
        ['10', 0.5, 5, 0.8, 5.8, 0],
      ],
    ],
    [
      'requests are summed and capped at what is left',
      [{ product_id: 'p', quantity: -2 }],
      [
        { product_id: 'p', quantity: 3 },
        { product_id: 'p', quantity: 2 },
      ],
      [['10', 1, 10, 1.6, 11.6, 0]],
    ],
    ['a product not sold gives nothing', [], [{ product_id: 'z', quantity: 1 }], []],
    [
      'a line without product fails',
      [],
      [
        { product_id: 'p', quantity: 1 },
        { product_id: null, quantity: 1 },
      ],
      'missing_product',
    ],
  ])('%s', (_name, earlier, requested, want) => {
    expect(slim(allocateRefund(sold, earlier, requested))).toEqual(want);
  });

  it('one unit at a time returns the sale to the fils', () => {
    const lines: SoldLine[] = [
      { id: 1, product_id: 'p', quantity: 3, line_total: 10, tax_amount: 1.6 },
      { id: 2, product_id: 'p', quantity: 2, line_total: 7, tax_amount: 1.12 },
    ];
    const earlier: RefundQuantity[] = [];
    let gross = 0;
    let net = 0;
    for (let i = 0; i < 5; i++) {
      const r = allocateRefund(lines, earlier, [{ product_id: 'p', quantity: 1 }]);
      if (!r.ok) throw new Error(r.error);
      for (const p of r.value) {
        gross += toFils(p.gross);
        net += toFils(p.line_total);
      }
      earlier.push({ product_id: 'p', quantity: 1 });
    }
    expect([gross, net]).toEqual([19720, 17000]);
  });
});

describe('creditNoteDiscount', () => {
  it.each([
    [1.5, 3, 2, 1],
    [1, 3, 1, 0.333],
    [1.5, 3, 4, 1.5],
    [1.5, 0, 1, 1.5],
  ])('%d over %d at quantity %d', (disc, origQty, qty, want) => {
    expect(creditNoteDiscount(disc, origQty, qty)).toBe(want);
  });
});
