import { describe, expect, it } from 'vitest';
import { readParty, partySearch } from './parties';
import { readProduct, readProductPage } from './products';
import { readStockLevels } from './stock-levels';

describe('readProduct', () => {
  it('reads the fields the pickers and the lines use', () => {
    expect(
      readProduct({
        id: 7,
        name: 'Rice',
        name_ar: 'أرز',
        code: 'R-1',
        barcode: 6291041500213,
        unit: 'كغم',
        type: 'product',
        price: '1.250',
        cost_price: 0.9,
        tax_rate: 4,
        tax_category: null,
        track_stock: true,
        stock_qty: 3,
        service_periods: [{ id: 'm', name: 'شهري', price: 5 }, { name: 'no id' }],
        options: [{ id: 'o', name: 'حجم', values: [{ id: 'l', value: 'كبير', price_adjustment: '1.5' }] }],
      }),
    ).toEqual({
      id: '7',
      name: 'Rice',
      name_ar: 'أرز',
      code: 'R-1',
      barcode: '6291041500213',
      unit: 'كغم',
      type: 'product',
      price: 1.25,
      price_gross: null,
      cost: 0.9,
      tax_rate: 4,
      tax_category: null,
      track_stock: true,
      stock_qty: 3,
      is_active: true,
      service_periods: [{ id: 'm', name: 'شهري', price: 5, duration_months: null, is_active: true }],
      options: [{ id: 'o', name: 'حجم', values: [{ id: 'l', value: 'كبير', price_adjustment: 1.5 }] }],
    });
  });

  it.each<[string, unknown, unknown]>([
    ['no id', { name: 'x' }, null],
    ['not a record', 'x', null],
    ['an exempt flag gives rate 0', { id: 'a', tax_exempt: true }, { tax_rate: 0 }],
    ['no rate stays unknown', { id: 'a' }, { tax_rate: null, track_stock: false }],
  ])('%s', (_name, raw, want) => {
    const got = readProduct(raw);
    if (want === null) expect(got).toBeNull();
    else expect(got).toMatchObject(want as object);
  });

  it('reads a page with its exact match and cursor', () => {
    const page = readProductPage({ data: [{ id: 'a' }, { nope: 1 }], next_cursor: 'c2', exact_match: { id: 'a', barcode: '1' } });
    expect(page.rows.map((r) => r.id)).toEqual(['a']);
    expect(page.exact?.barcode).toBe('1');
    expect(page.nextCursor).toBe('c2');
    expect(readProductPage(null)).toEqual({ rows: [], exact: null, nextCursor: null });
  });
});

describe('readParty', () => {
  it.each<[unknown, unknown]>([
    [
      { id: 'c1', name: 'سامر', phone: '079', balance: '12.5', unapplied_credit: 0, overdue_amount: 3 },
      { id: 'c1', name: 'سامر', phone: '079', balance: 12.5, unapplied_credit: 0, overdue_amount: 3 },
    ],
    [
      { id: 'c2', name: '', name_ar: 'شركة الأمل', overdue: 4 },
      { name: 'شركة الأمل', overdue_amount: 4, balance: null },
    ],
    [{ name: 'no id' }, null],
  ])('%j', (raw, want) => {
    const got = readParty(raw);
    if (want === null) expect(got).toBeNull();
    else expect(got).toMatchObject(want as object);
  });

  it('asks customers with stats and active suppliers with balances', () => {
    expect(partySearch('customer', ' سا ')).toEqual({ resource: 'customers', path: 'customers', query: { q: 'سا', include: 'stats' } });
    expect(partySearch('supplier', '')).toEqual({
      resource: 'suppliers',
      path: 'suppliers',
      query: { q: '', active: 'true', include: 'balance' },
    });
  });
});

describe('readStockLevels', () => {
  it('keeps rows with a product and reads quantities', () => {
    expect(readStockLevels({ data: [{ product_id: 'a', warehouse_id: 'w', quantity: '2' }, { quantity: 1 }] })).toEqual([
      { product_id: 'a', warehouse_id: 'w', quantity: 2 },
    ]);
  });
});
