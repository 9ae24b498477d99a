import { describe, expect, it } from 'vitest';
import { currencyMark, currencyName, foreignAmountText } from './currency';

describe('currencyName and currencyMark', () => {
  it.each<[string | null, string, string]>([
    ['', 'د.أ', 'د.أ'],
    [null, 'د.أ', 'د.أ'],
    ['JOD', 'د.أ', 'د.أ'],
    ['jd', 'jd', 'د.أ'],
    ['USD', 'دولار أمريكي', 'USD'],
    ['omr', 'ريال عُماني', 'omr'],
    ['XYZ', 'XYZ', 'XYZ'],
  ])('%j', (code, name, mark) => {
    expect(currencyName(code)).toBe(name);
    expect(currencyMark(code)).toBe(mark);
  });
});

describe('foreignAmountText', () => {
  it.each<[string, Parameters<typeof foreignAmountText>, string]>([
    ['with its base equivalent', [100, 'USD', 70.9], '100.000 دولار أمريكي ≈ 70.900 د.أ'],
    ['no base amount', [100, 'USD'], '100.000 دولار أمريكي'],
    ['already the base', [5, 'JOD', 5], '5.000 د.أ'],
    ['empty code is the base', [5, '', 5], '5.000 د.أ'],
    ['another base currency', [10, 'EUR', 11.2, 'USD'], '10.000 يورو ≈ 11.200 دولار أمريكي'],
  ])('%s', (_name, args, want) => {
    expect(foreignAmountText(...args)).toBe(want);
  });
});
