import { describe, expect, it } from 'vitest';
import { moveHighlight, opensPickerWith, pickFromReply, resolveEnter, type EnterState } from './enter';
import type { PickerProduct } from './product';

const milk: PickerProduct = { id: 'milk', name: 'Milk', barcode: '6291041500213', code: 'M-1' };
const bread: PickerProduct = { id: 'bread', name: 'Bread', code: 'B-1' };
const cheese: PickerProduct = { id: 'cheese', name: 'Cheese', code: 'C-1' };

const state = (more: Partial<EnterState<PickerProduct>>): EnterState<PickerProduct> => ({
  typed: '',
  debounced: '',
  fetching: false,
  loaded: [bread],
  seed: [milk],
  ...more,
});

describe('resolveEnter', () => {
  it.each<[string, Partial<EnterState<PickerProduct>>, unknown]>([
    [
      'a scanner types a seed barcode before the list catches up',
      { typed: '6291041500213', debounced: '' },
      { kind: 'pick', product: milk },
    ],
    ['code of a loaded product', { typed: 'b-1', debounced: 'b-1' }, { kind: 'pick', product: bread }],
    ['typed text ahead of the list: fetch now', { typed: '999', debounced: '99' }, { kind: 'fetch', query: '999' }],
    ['a fetch still running', { typed: 'che', debounced: 'che', fetching: true }, { kind: 'fetch', query: 'che' }],
    ['settled: the highlighted row', { typed: 'bre', debounced: 'bre' }, { kind: 'highlighted' }],
    ['blank query: the highlighted row', { typed: '  ', debounced: '' }, { kind: 'highlighted' }],
  ])('%s', (_name, more, want) => {
    expect(resolveEnter(state(more))).toEqual(want);
  });
});

describe('pickFromReply', () => {
  it.each<[string, string, { data: PickerProduct[]; exact_match?: PickerProduct | null }, string | null]>([
    ["the back end's exact match", 'x', { data: [bread], exact_match: cheese }, 'cheese'],
    ['the exact code among the rows', 'c-1', { data: [bread, cheese] }, 'cheese'],
    ['the best ranked row', 'chee', { data: [bread, cheese], exact_match: null }, 'cheese'],
    ['nothing: the picker stays open', 'zzz', { data: [bread] }, null],
  ])('%s', (_name, typed, reply, want) => {
    expect(pickFromReply(typed, reply)?.id ?? null).toBe(want);
  });
});

describe('moveHighlight', () => {
  it.each([
    ['down, wrapping', 2, 3, 1, true, 0],
    ['up, wrapping', 0, 3, -1, true, 2],
    ['down, stopping', 2, 3, 1, false, 2],
    ['up, stopping', 0, 3, -1, false, 0],
    ['from none', -1, 3, 1, false, 0],
    ['no rows', 0, 0, 1, true, -1],
  ])('%s', (_name, index, count, step, wrap, want) => {
    expect(moveHighlight(index, count, step, wrap)).toBe(want);
  });
});

describe('opensPickerWith', () => {
  it.each([
    [{ key: 'س' }, 'س'],
    [{ key: '6' }, '6'],
    [{ key: 'Enter' }, null],
    [{ key: 'ArrowDown' }, null],
    [{ key: 'v', ctrlKey: true }, null],
    [{ key: 'a', metaKey: true }, null],
  ])('%j', (event, want) => {
    expect(opensPickerWith(event)).toBe(want);
  });
});
