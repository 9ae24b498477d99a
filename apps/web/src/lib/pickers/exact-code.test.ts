import { describe, expect, it } from 'vitest';
import { exactCodeLookup } from './exact-code';
import type { PickerProduct } from './product';

const list: PickerProduct[] = [
  { id: 'tea', code: 'T-1', barcode: '111' },
  { id: 'cola', code: '222', barcode: '999' },
  { id: 'cola-can', code: 'C-2', barcode: '999' },
  { id: 'rice', code: 'R-1', barcode: '' },
  { id: 'rice-2', code: 'r-1 ', barcode: null },
  { id: 'oil', code: 'OIL', barcode: '١٢٣' },
];

describe('exactCodeLookup', () => {
  it.each<[string, string, string | null]>([
    ['barcode', '111', 'tea'],
    ['scanner line ending', '111\r\n', 'tea'],
    ['code, any case', 't-1', 'tea'],
    ['a shared barcode names no product', '999', null],
    ['two products with one code', 'R-1', null],
    ['barcode typed in Arabic digits', '123', 'oil'],
    ['code of one product', '222', 'cola'],
    ['nothing matches', '555', null],
    ['empty', ' \t', null],
  ])('%s', (_name, text, want) => {
    expect(exactCodeLookup(list, text)?.id ?? null).toBe(want);
  });

  it('a barcode match hides a product whose code equals the text', () => {
    const shared = [
      { id: 'a', barcode: '42' },
      { id: 'b', barcode: '42' },
      { id: 'c', code: '42' },
    ];
    expect(exactCodeLookup(shared, '42')).toBeNull();
  });
});
