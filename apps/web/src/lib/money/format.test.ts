import { describe, expect, it } from 'vitest';
import {
  fitMoneyFontPx,
  formatCompact,
  formatMoney,
  formatPercent,
  formatQuantity,
  formatRaw,
  formatWhole,
  splitMoneyText,
} from './format';

describe('formatMoney', () => {
  it.each<[string, unknown, string]>([
    ['just below zero shows no sign', -0.0004, '0.000'],
    ['negative with U+2212', -2, '\u22122.000'],
    ['thousands and three decimals', 1234.5, '1,234.500'],
    ['0.5005 stored as 0.50049999…', 0.5005, '0.501'],
    ['−1.0005 halves toward +∞', -1.0005, '\u22121.000'],
    ['1.0005', 1.0005, '1.001'],
    ['millions', -1234567.891, '\u22121,234,567.891'],
    ['0.1 + 0.2', 0.1 + 0.2, '0.300'],
    ['numeric text', '12.5', '12.500'],
    ['nothing', null, '0.000'],
    ['NaN', Number.NaN, '0.000'],
    ['beyond safe integers', 1e16, '10,000,000,000,000,000.000'],
  ])('%s', (_name, x, want) => {
    expect(formatMoney(x)).toBe(want);
  });
});

describe('sibling formats', () => {
  it.each<[string, string, string]>([
    ['whole', formatWhole(1234.5), '1,235'],
    ['whole negative', formatWhole(-1234.4), '\u22121,234'],
    ['raw negative', formatRaw('-12.500'), '\u221212.500'],
    ['raw empty', formatRaw(''), '—'],
    ['raw null', formatRaw(null), '—'],
    ['percent up', formatPercent(12.25), '+12.3%'],
    ['percent down', formatPercent(-3, 2), '\u22123.00%'],
    ['percent zero', formatPercent(0), '0.0%'],
    ['compact zero', formatCompact(0), '0'],
    ['compact below a thousand', formatCompact(999.4), '999'],
    ['compact thousands', formatCompact(12500), '12.5 ألف'],
    ['compact whole thousands drop .0', formatCompact(3000), '3 ألف'],
    ['compact millions', formatCompact(1_250_000), '1.3 مليون'],
    ['compact negative', formatCompact(-2_000_000), '\u22122 مليون'],
    ['quantity whole', formatQuantity(3), '3'],
    ['quantity decimals', formatQuantity(2.5), '2.5'],
    ['quantity three decimals', formatQuantity(0.1 + 0.2), '0.3'],
    ['quantity rounded', formatQuantity(1.23456), '1.235'],
    ['quantity negative', formatQuantity(-1.5), '\u22121.5'],
  ])('%s', (_name, got, want) => {
    expect(got).toBe(want);
  });
});

describe('large display', () => {
  it.each([
    ['1,234.500', { main: '1,234.', fraction: '500' }],
    ['12', { main: '12', fraction: '' }],
  ])('splits %s', (text, want) => {
    expect(splitMoneyText(text)).toEqual(want);
  });

  it.each([
    ['never above 24 px', '1.000', 1000, true, 24],
    // 1.5 + 7 digits × 0.6 + 1 comma × 0.3 + 1.6 mark + 0.1 = 7.7 em
    ['estimated from the characters', '1,234.500', 77, true, 10],
    // a sign adds 0.4 em, no mark: 1.5 + 4.2 + 0.3 + 0.4 + 0.1 = 6.5 em
    ['sign, no mark', '\u22121,234.500', 65, false, 10],
    ['unmeasured container', '1.000', 0, true, 24],
  ])('%s', (_name, text, width, mark, want) => {
    expect(fitMoneyFontPx(text, width, mark)).toBe(want);
  });
});
