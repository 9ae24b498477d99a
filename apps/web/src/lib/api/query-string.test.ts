import { expect, it } from 'vitest';
import { buildQuery, type QueryRecord } from './query-string';

it.each<[QueryRecord, string]>([
  [{ q: '', status: null, page: 2 }, '?page=2'],
  [{}, ''],
  [{ a: undefined, b: null, c: '' }, ''],
  [{ z: 1, a: 2 }, '?z=1&a=2'],
  [{ q: 'شركة النور & أولاده' }, '?q=%D8%B4%D8%B1%D9%83%D8%A9+%D8%A7%D9%84%D9%86%D9%88%D8%B1+%26+%D8%A3%D9%88%D9%84%D8%A7%D8%AF%D9%87'],
  [{ paid: false, zero: 0 }, '?paid=false&zero=0'],
  [{ include: 'summary,tab_counts' }, '?include=summary%2Ctab_counts'],
])('buildQuery(%j) = %j', (record, want) => {
  expect(buildQuery(record)).toBe(want);
});
