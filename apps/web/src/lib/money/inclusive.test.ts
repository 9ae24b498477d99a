import { describe, expect, it } from 'vitest';
import { changeLineRate, enterGrossPrice, shownGrossUnit, switchInclusive, type PricedLine } from './inclusive';

const productRow: PricedLine = { unit_price: 10, price_typed: false, tax_rate: 16 };
const emptyRow: PricedLine = { unit_price: '', price_typed: false, tax_rate: 16 };

describe('tax-inclusive entry', () => {
  it('typing 11.600 at 16 %, then 0 %, then switching off', () => {
    const typed = enterGrossPrice(emptyRow, 11.6);
    expect(typed).toEqual({ unit_price: 10, gross_unit: 11.6, price_typed: true, tax_rate: 16 });
    const atZero = changeLineRate(typed, 0, true);
    expect(atZero).toEqual({ unit_price: 11.6, gross_unit: 11.6, price_typed: true, tax_rate: 0 });
    expect(switchInclusive([typed], false)).toEqual([{ unit_price: 11.6, price_typed: true, tax_rate: 16 }]);
  });

  it('switching on takes the typed net figure as the gross', () => {
    const net = { unit_price: 11.6, price_typed: true, tax_rate: 16 };
    expect(switchInclusive([net], true)).toEqual([{ unit_price: 10, gross_unit: 11.6, price_typed: true, tax_rate: 16 }]);
  });

  it.each<[string, PricedLine[], boolean, PricedLine[]]>([
    ['product rows keep their net price on', [productRow], true, [productRow]],
    ['product rows drop a gross figure off', [{ ...productRow, gross_unit: 11.6 }], false, [productRow]],
    ['typed empty price stays empty', [{ ...emptyRow, price_typed: true, gross_unit: '' }], false, [{ ...emptyRow, price_typed: true }]],
  ])('%s', (_name, lines, on, want) => {
    expect(switchInclusive(lines, on)).toEqual(want);
  });

  it.each<[string, PricedLine, number | '']>([
    ['typed gross', { unit_price: 10, gross_unit: 11.6, price_typed: true, tax_rate: 16 }, 11.6],
    ['from the net price', productRow, 11.6],
    ['nothing', emptyRow, ''],
  ])('shows %s', (_name, line, want) => {
    expect(shownGrossUnit(line)).toBe(want);
  });

  it('an empty or non-numeric gross empties both prices', () => {
    expect(enterGrossPrice(productRow, '')).toMatchObject({ unit_price: '', gross_unit: '' });
    expect(enterGrossPrice(productRow, Number.NaN)).toMatchObject({ unit_price: '', gross_unit: '' });
  });

  it('with the switch off a rate change keeps the net price', () => {
    expect(changeLineRate(productRow, 8, false)).toEqual({ ...productRow, tax_rate: 8 });
  });

  it('with the switch on a product row keeps its shown gross', () => {
    expect(changeLineRate(productRow, 0, true)).toEqual({ ...productRow, tax_rate: 0, gross_unit: 11.6, unit_price: 11.6 });
  });
});
