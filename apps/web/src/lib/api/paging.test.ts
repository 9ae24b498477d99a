import { describe, expect, it } from 'vitest';
import { aggregateNames, joinInclude, lastReachablePage, memoryPageCount, pageFromParam, pageTotals, type ListAnswer } from './paging';

it.each([
  [20, 500],
  [50, 200],
  [100, 100],
  [20000, 1],
])('page size %i reaches page %i', (size, want) => {
  expect(lastReachablePage(size)).toBe(want);
});

it.each([
  [null, 1],
  ['', 1],
  ['abc', 1],
  ['0', 1],
  ['-3', 1],
  ['7', 7],
  ['7.9', 7],
  ['Infinity', 1],
])('page parameter %j reads %i', (raw, want) => {
  expect(pageFromParam(raw)).toBe(want);
});

it.each([
  ['summary', ['summary']],
  ['attention', ['summary']],
  ['stats,tab_counts,status_counts', ['tab_counts', 'status_counts']],
  ['stats,flags', []],
  ['', []],
])('include %j asks for %j', (include, want) => {
  expect(aggregateNames(include)).toEqual(want);
});

it('joins include lists without blanks or repeats', () => {
  expect(joinInclude(['stats', 'summary'], ['summary', ' ', 'flags'], undefined)).toBe('stats,summary,flags');
});

const rows = (n: number) => Array.from({ length: n }, (_, i) => i);

describe('pageTotals', () => {
  it.each<[string, ListAnswer<number>, number, number, { total?: number; pages?: number; hasNext: boolean }]>([
    ['total given', { data: rows(20), total: 45 }, 1, 20, { total: 45, pages: 3, hasNext: true }],
    ['total_count given', { data: rows(5), total_count: 45 }, 3, 20, { total: 45, pages: 3, hasNext: false }],
    ['total_pages wins', { data: rows(20), total: 45, total_pages: 9 }, 3, 20, { total: 45, pages: 9, hasNext: true }],
    ['total_pages at least 1', { data: [], total_pages: 0 }, 1, 20, { total: undefined, pages: 1, hasNext: false }],
    ['last page by its rows', { data: rows(7) }, 4, 20, { total: 67, pages: 4, hasNext: false }],
    ['only a cursor', { data: rows(20), next_cursor: 'n' }, 2, 20, { total: undefined, pages: undefined, hasNext: true }],
    ['no rows, no cursor', { data: [] }, 2, 20, { total: undefined, pages: undefined, hasNext: false }],
    ['window ends paging', { data: rows(50), total: 50000 }, 200, 50, { total: 50000, pages: 1000, hasNext: false }],
  ])('%s', (_label, answer, page, size, want) => {
    expect(pageTotals(answer, page, size)).toEqual(want);
  });
});

it.each([
  [0, 20, 1],
  [20, 20, 1],
  [21, 20, 2],
])('%i rows in memory at %i a page make %i pages', (n, size, want) => {
  expect(memoryPageCount(n, size)).toBe(want);
});
