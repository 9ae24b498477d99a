import { describe, expect, it } from 'vitest';
import { newLine, type EditableLine } from '@/lib/money';
import { chooseServiceExtras, describeLine, manualLine, pickProductIntoLine, type FillContext, type LineProduct } from './line-fill';

const sales: FillContext = { mode: 'sales', settings: { registered: true, defaultTax: 16 }, exportDoc: false };
const purchase: FillContext = { ...sales, mode: 'purchase' };
const fresh = (): EditableLine => ({ ...newLine('k', sales), quantity: 2 });

const rice: LineProduct = {
  id: 'p1',
  name: 'Basmati rice',
  name_ar: ' أرز بسمتي ',
  code: 'R-1',
  unit: 'كغم',
  price: 1.25,
  cost: 0.9,
  tax_rate: 4,
  type: 'product',
  track_stock: true,
  stock_qty: 12,
};
const exportTea: LineProduct = { id: 'p2', name: 'Tea', price: 3, cost: 0, tax_rate: 0, tax_category: 'zero_rated' };

describe('pickProductIntoLine', () => {
  it.each<[string, EditableLine, LineProduct, FillContext, Partial<EditableLine>]>([
    [
      'sales: name, code, unit, rate, stock and price',
      fresh(),
      rice,
      sales,
      {
        product_id: 'p1',
        product_name: 'أرز بسمتي',
        description: 'أرز بسمتي',
        code: 'R-1',
        unit: 'كغم',
        tax_rate: 4,
        product_tax: 4,
        track: true,
        stock: 12,
        unit_price: 1.25,
        quantity: 2,
        price_typed: false,
      },
    ],
    ['purchase: the cost', fresh(), rice, purchase, { unit_price: 0.9 }],
    ['purchase: no cost gives an empty price', fresh(), exportTea, purchase, { unit_price: '' }],
    ['zero-rated flag from the product', fresh(), exportTea, sales, { zero_rated: true, product_zero: true, tax_rate: 0 }],
    ['a fixed rate stays', { ...fresh(), tax_auto: false, tax_rate: 8 }, rice, sales, { tax_rate: 8 }],
    ['an export row stays at 0', fresh(), rice, { ...sales, exportDoc: true }, { tax_rate: 0 }],
  ])('%s', (_name, line, product, ctx, want) => {
    expect(pickProductIntoLine(line, product, ctx)).toMatchObject(want);
  });

  it('drops a typed gross price and service choices', () => {
    const line = { ...fresh(), gross_unit: 11.6, selected_period: 'm', selected_options: { a: 'b' } };
    const out = pickProductIntoLine(line, rice, sales);
    expect(out.gross_unit).toBeUndefined();
    expect(out.selected_period).toBeNull();
    expect(out.selected_options).toEqual({});
  });
});

describe('manualLine and describeLine', () => {
  const linked = pickProductIntoLine(fresh(), rice, sales);

  it('a manual line clears the product and keeps text and price', () => {
    const out = manualLine(linked);
    expect(out).toMatchObject({ product_id: null, manual: true, description: 'أرز بسمتي', unit_price: 1.25 });
    expect(out.product_name).toBeUndefined();
    expect(out.track).toBeUndefined();
  });

  it.each<[string, EditableLine, 'sales' | 'purchase', string | null]>([
    ['sales keeps the product', linked, 'sales', 'p1'],
    ['purchase unlinks once the text differs', linked, 'purchase', null],
    ['purchase with a period keeps it', { ...linked, selected_period: 'm' }, 'purchase', 'p1'],
  ])('%s', (_name, line, mode, productId) => {
    const out = describeLine(line, 'أرز بسمتي ممتاز', mode);
    expect(out.description).toBe('أرز بسمتي ممتاز');
    expect(out.product_id).toBe(productId);
  });
});

describe('chooseServiceExtras', () => {
  it('prices and describes the row from the period and options', () => {
    const hosting: LineProduct = {
      id: 's1',
      name_ar: 'استضافة',
      type: 'service',
      price: 10,
      service_periods: [{ id: 'm', name: 'شهري', price: 12 }],
      options: [{ id: 'o', name: 'حجم', values: [{ id: 'l', value: 'كبير', price_adjustment: 1.5 }] }],
    };
    const line = { ...pickProductIntoLine(fresh(), hosting, sales), gross_unit: 20 };
    const out = chooseServiceExtras(line, hosting, 'm', { o: 'l' });
    expect(out).toMatchObject({ unit_price: 13.5, description: 'استضافة - شهري - (كبير)', selected_period: 'm' });
    expect(out.gross_unit).toBeUndefined();
  });
});
