import { describe, expect, it } from 'vitest';
import {
  autoTaxRate,
  chooseTax,
  reapplyAutoRates,
  taxChoiceDisabled,
  taxChoiceOf,
  taxChoices,
  taxRateChoices,
  type LineTaxSettings,
  type TaxContext,
  type TaxLine,
} from './line-tax';

const registered: LineTaxSettings = { registered: true, defaultTax: 16 };
const unregistered: LineTaxSettings = { registered: false, defaultTax: 0 };
const ctx = (settings: LineTaxSettings, exportDoc = false): TaxContext => ({ settings, exportDoc });
const line = (more: Partial<TaxLine> = {}): TaxLine => ({
  unit_price: 10,
  price_typed: true,
  tax_rate: 16,
  tax_auto: true,
  zero_rated: false,
  ...more,
});

describe('autoTaxRate', () => {
  it.each<[string, LineTaxSettings, boolean, unknown, number]>([
    ['not registered', unregistered, false, 16, 0],
    ['export document', registered, true, 16, 0],
    ['the product rate', registered, false, 4, 4],
    ['a product at 0', registered, false, 0, 0],
    ['no product rate: the default', registered, false, null, 16],
    ['a rate given as text is no rate', { registered: true, defaultTax: 8 }, false, '4', 8],
  ])('%s', (_name, settings, exportDoc, productTax, want) => {
    expect(autoTaxRate(settings, exportDoc, productTax)).toBe(want);
  });
});

describe('taxRateChoices', () => {
  it.each<[string, LineTaxSettings, unknown, unknown[], number[]]>([
    ['not registered: only 0', unregistered, 16, [7], [0]],
    ['the offered set', registered, 16, [], [0, 4, 5, 8, 10, 16]],
    [
      'with default, current and product rates, in range and ascending',
      { registered: true, defaultTax: 7 },
      2,
      [1, 150, -3, 16],
      [0, 1, 2, 4, 5, 7, 8, 10, 16],
    ],
  ])('%s', (_name, settings, current, productRates, want) => {
    expect(taxRateChoices(settings, current, productRates)).toEqual(want);
  });
});

describe('taxChoices', () => {
  const labels = (l: TaxLine, c: TaxContext) => taxChoices(l, c).map((t) => t.label);

  it.each<[string, TaxLine, TaxContext, string[]]>([
    [
      'registered, product at 16',
      line({ product_tax: 16 }),
      ctx(registered),
      ['تلقائي · ض.م 16%', 'معفى 0%', 'نسبة صفرية 0%', 'ضريبة 4%', 'ضريبة 5%', 'ضريبة 8%', 'ضريبة 10%', 'ضريبة 16%'],
    ],
    ['export at 0', line({ tax_rate: 0 }), ctx(registered, true), ['تلقائي · نسبة صفرية 0%', 'معفى 0%', 'نسبة صفرية 0%']],
    ['not registered', line({ tax_rate: 0 }), ctx(unregistered), ['تلقائي · معفى 0%', 'معفى 0%']],
    [
      'a zero-rated product',
      line({ product_tax: 0, product_zero: true, tax_rate: 0 }),
      ctx(registered),
      ['تلقائي · نسبة صفرية 0%', 'معفى 0%', 'نسبة صفرية 0%'],
    ],
  ])('%s', (_name, l, c, want) => {
    expect(labels(l, c).slice(0, want.length)).toEqual(want);
  });

  it.each<[Partial<TaxLine>, string]>([
    [{ tax_auto: true, tax_rate: 16 }, 'auto'],
    [{ tax_auto: false, tax_rate: 0, zero_rated: false }, 'exempt'],
    [{ tax_auto: false, tax_rate: 0, zero_rated: true }, 'zero'],
    [{ tax_auto: false, tax_rate: 8 }, 'rate:8'],
  ])('a line %j shows %s', (more, want) => {
    expect(taxChoiceOf(line(more))).toBe(want);
  });

  it('is disabled only for an unregistered company at 0', () => {
    expect(taxChoiceDisabled(line({ tax_rate: 0 }), unregistered)).toBe(true);
    expect(taxChoiceDisabled(line({ tax_rate: 16 }), unregistered)).toBe(false);
    expect(taxChoiceDisabled(line({ tax_rate: 0 }), registered)).toBe(false);
  });
});

describe('chooseTax', () => {
  it.each<[string, TaxLine, Parameters<typeof chooseTax>[1], boolean, Partial<TaxLine>]>([
    ['a fixed rate turns automatic off', line(), 'rate:8', false, { tax_auto: false, tax_rate: 8, unit_price: 10 }],
    ['exempt', line(), 'exempt', false, { tax_auto: false, tax_rate: 0, zero_rated: false }],
    ['zero-rated', line(), 'zero', false, { tax_auto: false, tax_rate: 0, zero_rated: true }],
    [
      'automatic again takes the product rate and its zero-rated flag',
      line({ tax_auto: false, tax_rate: 16, product_tax: 0, product_zero: true }),
      'auto',
      false,
      { tax_auto: true, tax_rate: 0, zero_rated: true },
    ],
    [
      'tax-inclusive: 11.600 gross at 16 % to 0 % keeps the gross',
      line({ gross_unit: 11.6, unit_price: 10 }),
      'exempt',
      true,
      { gross_unit: 11.6, unit_price: 11.6, tax_rate: 0 },
    ],
  ])('%s', (_name, l, value, inclusive, want) => {
    expect(chooseTax(l, value, ctx(registered), inclusive)).toMatchObject(want);
  });
});

describe('reapplyAutoRates', () => {
  it('gives automatic rows the new rate, keeps typed gross prices and fixed rows', () => {
    const lines = [
      line({ tax_rate: 16 }),
      line({ tax_rate: 16, gross_unit: 11.6, unit_price: 10 }),
      line({ tax_auto: false, tax_rate: 8 }),
      line({ tax_rate: 16, product_tax: 4 }),
    ];
    const out = reapplyAutoRates(lines, ctx(registered, true), true);
    expect(out.map((l) => [l.tax_rate, l.unit_price, l.gross_unit])).toEqual([
      [0, 10, undefined],
      [0, 11.6, 11.6],
      [8, 10, undefined],
      [0, 10, undefined],
    ]);
  });

  it('answers the same rows when nothing changes', () => {
    const lines = [line({ tax_rate: 16 }), line({ tax_auto: false, tax_rate: 4 })];
    expect(reapplyAutoRates(lines, ctx(registered), false)).toBe(lines);
  });
});
