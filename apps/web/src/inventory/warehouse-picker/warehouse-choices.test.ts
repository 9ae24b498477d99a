import { describe, expect, it } from 'vitest';
import { readWarehouses } from './api/warehouses';
import { preselectWarehouse, warehouseChoices, warehouseLabel, type Warehouse } from './warehouse-choices';

const wh = (id: string, more: Partial<Warehouse> = {}): Warehouse => ({
  id,
  name: `Store ${id}`,
  name_ar: null,
  code: null,
  is_default: false,
  is_active: true,
  ...more,
});

describe('warehouse choices', () => {
  it.each<[Warehouse, string]>([
    [wh('1', { name_ar: ' المستودع الرئيسي ', is_default: true }), 'المستودع الرئيسي (الرئيسي)'],
    [wh('2', { name_ar: '' }), 'Store 2'],
    [wh('3', { name_ar: 'فرع الزرقاء' }), 'فرع الزرقاء'],
  ])('labels %j', (w, want) => {
    expect(warehouseLabel(w)).toBe(want);
  });

  it.each<[string, Warehouse[], boolean, string | null]>([
    ['the default', [wh('1'), wh('2', { is_default: true })], false, '2'],
    ['else the first', [wh('1'), wh('2')], false, '1'],
    ['nothing in the "all" variant', [wh('1', { is_default: true })], true, null],
    ['none offered', [], false, null],
  ])('preselects %s', (_name, choices, all, want) => {
    expect(preselectWarehouse(choices, all)?.id ?? null).toBe(want);
  });

  it('offers active warehouses only, read from the answer', () => {
    const list = readWarehouses({
      data: [{ id: 1, name: 'A', is_default: true }, { id: 'b', name: 'B', is_active: false }, { name: 'no id' }],
    });
    expect(warehouseChoices(list).map((w) => [w.id, warehouseLabel(w)])).toEqual([['1', 'A (الرئيسي)']]);
  });
});
