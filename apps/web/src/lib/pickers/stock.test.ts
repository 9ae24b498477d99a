import { describe, expect, it } from 'vitest';
import type { PickerProduct } from './product';
import { stockNote, stockReader, suggestionStockText } from './stock';

const goods = (id: string, stock_qty: unknown): PickerProduct => ({ id, name: id, type: 'product', track_stock: true, stock_qty });

describe('stock notes', () => {
  const levels = [
    { product_id: 'a', warehouse_id: 'w', quantity: 2.5 },
    { product_id: 'b', warehouse_id: 'w', quantity: -1 },
  ];

  it.each<[string, PickerProduct, ReturnType<typeof stockReader>, unknown, string]>([
    ['stock_qty without a warehouse', goods('a', 7), stockReader(null), { text: 'المتوفر 7', low: false }, ' · متوفر 7'],
    ['the warehouse level', goods('a', 7), stockReader(levels), { text: 'المتوفر 2.5', low: false }, ' · متوفر 2.5'],
    ['below zero is low', goods('b', 7), stockReader(levels), { text: 'المتوفر −1', low: true }, ' · متوفر −1'],
    ['missing from the warehouse is 0', goods('c', 7), stockReader(levels), { text: 'المتوفر 0', low: true }, ' · متوفر 0'],
    ['three decimals at most', goods('d', 1.23456), stockReader(null), { text: 'المتوفر 1.235', low: false }, ' · متوفر 1.235'],
    ['a service', { id: 's', type: 'service' }, stockReader(null), { text: 'خدمة', low: false }, ' · خدمة'],
    ['goods without tracking', { id: 'g', type: 'product', track_stock: false, stock_qty: 3 }, stockReader(null), null, ''],
  ])('%s', (_name, product, read, note, suffix) => {
    expect(stockNote(product, read)).toEqual(note);
    expect(suggestionStockText(product, read)).toBe(suffix);
  });
});
