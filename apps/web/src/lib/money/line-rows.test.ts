import { describe, expect, it } from 'vitest';
import { newLine, removeLine, rowPreviewText, setLineQuantity } from './line-rows';
import type { EditableLine } from './lines';

const settings = { registered: true, defaultTax: 16 };

describe('newLine', () => {
  it.each<[string, boolean, boolean, number]>([
    ['registered', true, false, 16],
    ['export', true, true, 0],
    ['not registered', false, false, 0],
  ])('%s: quantity 1, no price, automatic rate %#', (_name, registered, exportDoc, rate) => {
    const l = newLine('k1', { settings: { registered, defaultTax: registered ? 16 : 0 }, exportDoc });
    expect(l).toMatchObject({ key: 'k1', quantity: 1, unit_price: '', description: '', product_id: null, tax_auto: true, tax_rate: rate });
  });
});

describe('removeLine', () => {
  const ctx = { settings, exportDoc: false };
  it('drops the row; the only row gives way to a fresh one', () => {
    const a = { ...newLine('a', ctx), description: 'x' };
    const b = newLine('b', ctx);
    expect(removeLine([a, b], 'a', () => 'n', ctx).map((l) => l.key)).toEqual(['b']);
    const last = removeLine([a], 'a', () => 'n', ctx);
    expect(last).toEqual([newLine('n', ctx)]);
  });
});

describe('setLineQuantity', () => {
  const base = newLine('a', { settings, exportDoc: false });
  it.each<[string, Partial<EditableLine>, number, unknown]>([
    ['a plain row keeps its discount', { disc_type: 'amount', disc_value: 2 }, 3, 2],
    ['a credit-note row: discount in proportion', { disc_type: 'amount', disc_value: 3, cn_orig_qty: 3, cn_orig_disc: 3 }, 1, 1],
    ['never above the original', { disc_type: 'amount', disc_value: 3, cn_orig_qty: 3, cn_orig_disc: 3 }, 5, 3],
    ['odd thirds to the fils', { disc_type: 'amount', disc_value: 1, cn_orig_qty: 3, cn_orig_disc: 1 }, 2, 0.667],
  ])('%s', (_name, more, quantity, want) => {
    const next = setLineQuantity({ ...base, ...more }, quantity);
    expect(next.quantity).toBe(quantity);
    expect(next.disc_value).toBe(want);
  });
});

describe('rowPreviewText', () => {
  it.each<[string, Parameters<typeof rowPreviewText>[0], string | null]>([
    ['no price', { quantity: 1, unit_price: '', tax_rate: 16, disc_type: 'percent', disc_value: '' }, null],
    [
      'one unit',
      { quantity: 1, unit_price: 10, tax_rate: 16, disc_type: 'percent', disc_value: '' },
      'قبل الضريبة 10.000 · الضريبة 1.600 · بعد الضريبة 11.600',
    ],
    [
      'several units',
      { quantity: 3, unit_price: 0.3335, tax_rate: 16, disc_type: 'percent', disc_value: '' },
      'للوحدة: قبل الضريبة 0.334 · بعد الضريبة 0.387 · ضريبة البند 0.160',
    ],
    [
      'several units with a discount',
      { quantity: 2, unit_price: 5, tax_rate: 16, disc_type: 'percent', disc_value: 10 },
      'للوحدة: قبل الضريبة 5.000 · بعد الضريبة 5.800',
    ],
  ])('%s', (_name, line, want) => {
    expect(rowPreviewText(line)).toBe(want);
  });
});
