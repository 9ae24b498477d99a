import { describe, expect, it } from 'vitest';
import { byMonth, figure, MAX_DAILY_BARS, salesAgainstCollections } from './card-data';

/** The days from `from` on, one point each, with the given sales. */
function days(from: string, sales: number[]) {
  const start = Date.parse(`${from}T00:00:00Z`);
  return sales.map((s, i) => ({ date: new Date(start + i * 86_400_000).toISOString().slice(0, 10), sales: s, collections: s / 2 }));
}

describe('salesAgainstCollections', () => {
  it('draws a bar per day up to a month, labelled dd/mm', () => {
    const got = salesAgainstCollections({ sales: { total: 3 }, sales_series: days('2026-09-08', Array(14).fill(0.1)) })!;
    expect(got.series).toHaveLength(14);
    expect(got.series[0]).toEqual({ date: '2026-09-08', label: '08/09', sales: 0.1, collections: 0.05 });
  });

  it('draws a longer period a bar per month, summed to the fils', () => {
    const year = days('2026-01-01', Array(264).fill(0.1));
    expect(year.length).toBeGreaterThan(MAX_DAILY_BARS);
    const got = salesAgainstCollections({ collections: { total: 1 }, sales_series: year })!;
    expect(got.series.map((p) => p.label)).toEqual([
      '01/2026',
      '02/2026',
      '03/2026',
      '04/2026',
      '05/2026',
      '06/2026',
      '07/2026',
      '08/2026',
      '09/2026',
    ]);
    // 31 × 0.1 is 3.1000000000000014 in floats; in fils it is 3.1.
    expect(got.series[0]).toEqual({ date: '2026-01-01', label: '01/2026', sales: 3.1, collections: 1.55 });
    expect(got.series[8]!.sales).toBe(2.1); // 1 to 21 September
    expect(got.sales).toBeUndefined();
    expect(got.ratio).toBeUndefined();
  });

  it.each([
    ['no figures at all', {}, undefined],
    ['a total that is not a number', { sales: { total: 'n/a', count: 2 } }, undefined],
    ['a total of zero', { sales: { total: 0 } }, { total: 0, count: undefined, overdue: undefined }],
  ])('reads the figure of %s', (_name, view, want) => {
    expect(figure(view, 'sales')).toEqual(want);
  });
});

describe('byMonth', () => {
  it('keeps the months in order and starts each on its first day', () => {
    expect(byMonth(days('2026-01-30', [1, 2, 4]).map((d) => ({ ...d, label: '' })))).toEqual([
      { date: '2026-01-01', label: '01/2026', sales: 3, collections: 1.5 },
      { date: '2026-02-01', label: '02/2026', sales: 4, collections: 2 },
    ]);
  });
});
