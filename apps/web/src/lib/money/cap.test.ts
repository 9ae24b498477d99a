import { describe, expect, it } from 'vitest';
import { MONEY_CAP_TEXT, moneyCapProblem, moneyCapProblems } from './cap';
import { lineFieldErrors } from './validate';

const line = (key: string, quantity: number, unit_price: number, more: Record<string, unknown> = {}) => ({
  key,
  description: 'بند',
  quantity,
  unit_price,
  tax_rate: 16,
  ...more,
});

describe('moneyCapProblems', () => {
  it.each<[string, ReturnType<typeof line>[], unknown, { lines: string[]; totals: boolean }]>([
    ['a line at the cap passes', [line('a', 1_000_000, 1000, { tax_rate: 0 })], null, { lines: [], totals: false }],
    ['a line one fils above the cap', [line('a', 1, 1_000_000_000.001, { tax_rate: 0 })], null, { lines: ['a'], totals: false }],
    ['the largest quantity at the largest price', [line('a', 1_000_000, 1_000_000_000)], null, { lines: ['a'], totals: false }],
    [
      'eight lines each inside the limits pass the cap together',
      Array.from({ length: 8 }, (_, i) => line(`l${i}`, 1000, 200_000, { tax_rate: 0 })),
      null,
      { lines: [], totals: true },
    ],
    ['the tax takes a line at the cap over it in the total', [line('a', 1_000_000, 1000)], null, { lines: [], totals: true }],
    [
      'a document discount brings the total back under',
      [line('a', 1, 600_000_000, { tax_rate: 0 }), line('b', 1, 600_000_000, { tax_rate: 0 })],
      { type: 'amount', value: 200_000_000 },
      { lines: [], totals: false },
    ],
    [
      'a line without description or product is not counted',
      [line('a', 1_000_000, 1_000_000_000, { description: '' })],
      null,
      { lines: [], totals: false },
    ],
  ])('%s', (_name, lines, discount, want) => {
    expect(moneyCapProblems(lines, discount)).toEqual(want);
  });

  it('answers the Arabic text, and marks the price of the line', () => {
    const lines = [line('a', 1_000_000, 1_000_000_000)];
    expect(moneyCapProblem(lines, null)).toBe('المبلغ يتجاوز الحد الأقصى المسموح به (1,000,000,000.000)');
    expect(lineFieldErrors(lines, null).a).toEqual({ unit_price: MONEY_CAP_TEXT });
    expect(moneyCapProblem([line('a', 2, 3)], null)).toBeNull();
  });
});
