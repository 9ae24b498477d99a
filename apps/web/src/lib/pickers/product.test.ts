import { describe, expect, it } from 'vitest';
import { distinctProducts, productDisplayName, productSecondaryName, tracksStock, type PickerProduct } from './product';

describe('product names', () => {
  it.each<[PickerProduct, string, string | null]>([
    [{ id: '1', name: 'Sugar', name_ar: ' سكر ' }, 'سكر', 'Sugar'],
    [{ id: '2', name: 'Sugar', name_ar: '  ' }, 'Sugar', null],
    [{ id: '3', name: 'سكر', name_ar: 'سكر' }, 'سكر', null],
    [{ id: '4', name: null, name_ar: 'سكر' }, 'سكر', null],
  ])('%j', (p, display, secondary) => {
    expect(productDisplayName(p)).toBe(display);
    expect(productSecondaryName(p)).toBe(secondary);
  });
});

describe('tracksStock', () => {
  it.each<[PickerProduct, boolean]>([
    [{ id: '1', type: 'goods', track_stock: true }, true],
    [{ id: '2', type: null, track_stock: true }, true],
    [{ id: '3', type: 'service', track_stock: true }, false],
    [{ id: '4', type: 'goods', track_stock: false }, false],
  ])('%j', (p, want) => {
    expect(tracksStock(p)).toBe(want);
  });
});

it('distinctProducts keeps the first of each id', () => {
  const a = { id: 'a', name: 'first' };
  expect(distinctProducts([a, { id: 'b' }], [{ id: 'a', name: 'second' }, { id: 'c' }]).map((p) => p.name ?? p.id)).toEqual([
    'first',
    'b',
    'c',
  ]);
});
