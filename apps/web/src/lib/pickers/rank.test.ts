import { describe, expect, it } from 'vitest';
import type { PickerProduct } from './product';
import { rankProducts, suggestionList } from './rank';

const ids = (ps: readonly PickerProduct[]) => ps.map((p) => p.id);

const sugar: PickerProduct[] = [
  { id: 'fine', name_ar: 'سكر ناعم', code: 'S-1' },
  { id: 'bag', name_ar: 'كيس سكر', code: 'S-2' },
  { id: 'tea', name_ar: 'شاي', code: 'T-1' },
  { id: 'coded', name_ar: 'مُحلّي', code: 'سكر' },
];

describe('rankProducts', () => {
  it('code match, then "starts with", then "contains"', () => {
    expect(ids(rankProducts('سكر', sugar))).toEqual(['coded', 'fine', 'bag']);
  });

  const list: PickerProduct[] = [
    { id: 'similar', name: 'Green Tea Large Box' }, // tea box: 2·2/(2+4) → 0.667 × 30 = 20
    { id: 'contains-barcode', name: 'Mug', barcode: 'X6291041' },
    { id: 'name', name: 'Tea Box', name_ar: 'علبة شاي' },
    { id: 'barcode', name: 'Kettle', barcode: 'TEA BOX' },
    { id: 'starts', name: 'Tea Boxes' },
    { id: 'weak', name: 'Box of Cups and Plates' }, // 2·1/(2+5): below 0.5
    { id: 'code', name: 'Pot', code: 'tea box' },
  ];

  it.each<[string, string, number | undefined, string[]]>([
    ['every score in order', 'Tea Box', undefined, ['barcode', 'code', 'name', 'starts', 'similar']],
    ['limit', 'Tea Box', 2, ['barcode', 'code']],
    ['barcode contains the code-normalised query', '6291041', undefined, ['contains-barcode']],
    ['Arabic name equals after normalisation', 'عُلبة شاي', undefined, ['name']],
    ['empty query: the list as it is, cut', '  ', 3, ['similar', 'contains-barcode', 'name']],
    ['nothing', 'zzz', undefined, []],
  ])('%s', (_name, query, limit, want) => {
    expect(ids(rankProducts(query, list, limit))).toEqual(want);
  });

  it('ties keep list order', () => {
    const twins = [{ id: 'a', name: 'Tea One' }, { id: 'b', name: 'Tea Two' }, { id: 'c', name: 'Tea Three' }];
    expect(ids(rankProducts('tea', twins))).toEqual(['a', 'b', 'c']);
  });
});

describe('suggestionList', () => {
  const list: PickerProduct[] = [
    { id: 'a', name: 'Apple' },
    { id: 'b', name: 'Banana', barcode: '777' },
    { id: 'c', name: 'Cherry' },
    { id: 'd', name: 'Apricot' },
  ];

  it.each<[string, string, PickerProduct | null, number | undefined, string[]]>([
    ['ranked first, then the rest in order', 'ap', null, undefined, ['a', 'd', 'b', 'c']],
    ['the back end\'s exact match leads, even when not listed', 'ap', { id: 'x', name: 'Exact' }, undefined, ['x', 'a', 'd', 'b', 'c']],
    ['exact code lookup over the list', '777', null, undefined, ['b', 'a', 'c', 'd']],
    ['empty query: the list', '', null, undefined, ['a', 'b', 'c', 'd']],
    ['limit', 'ap', null, 3, ['a', 'd', 'b']],
    ['each product once', 'banana', list[1] ?? null, undefined, ['b', 'a', 'c', 'd']],
  ])('%s', (_name, query, exact, limit, want) => {
    expect(ids(suggestionList(query, list, exact, limit))).toEqual(want);
  });
});
