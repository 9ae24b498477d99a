import { describe, expect, it } from 'vitest';
import { numberEntryText, parseNumberEntry, type EntryBounds } from './number-entry';

const ONLY_NUMBERS = 'أدخل أرقاماً فقط — الأحرف غير مقبولة';

describe('parseNumberEntry', () => {
  it.each<[string, string, EntryBounds, number | null, string | null]>([
    ['Arabic digits and decimal sign', '١٢٫٥', {}, 12.5, null],
    ['thousands comma', '12,345.6', {}, 12345.6, null],
    ['Arabic thousands and decimal signs', '١٬٢٣٤٫٥', {}, 1234.5, null],
    ['Arabic comma as the decimal point', '12،75', {}, 12.75, null],
    ['Eastern Arabic-Indic digits', '۱۲۳', {}, 123, null],
    ['spaces and direction marks', '\u200F 1 000\u200E ', {}, 1000, null],
    ['leading point', '.5', {}, 0.5, null],
    ['trailing point while typing', '7.', {}, 7, null],
    ['minus', '-3.25', {}, -3.25, null],
    ['minus sign U+2212 as shown by the money format', '\u22122', {}, -2, null],
    ['letters refused', '12a', {}, null, ONLY_NUMBERS],
    ['exponent refused', '1e5', {}, null, ONLY_NUMBERS],
    ['two decimal points refused', '1.2.3', {}, null, ONLY_NUMBERS],
    ['two mixed decimal signs refused', '1٫2.3', {}, null, ONLY_NUMBERS],
    ['minus inside refused', '5-3', {}, null, ONLY_NUMBERS],
    ['plus refused', '+5', {}, null, ONLY_NUMBERS],
    ['empty is no value', '   ', {}, null, null],
    ['a lone minus is still being typed', '-', { min: 0 }, null, null],
    ['negative clamped at 0', '-5', { min: 0 }, 0, 'لا يمكن إدخال قيمة سالبة'],
    ['below another minimum', '٣', { min: 10 }, 10, 'الحد الأدنى 10'],
    ['above the maximum', '2,000,000', { min: 0, max: 1000000 }, 1000000, 'الحد الأقصى 1000000'],
    ['at the bounds', '0', { min: 0, max: 0 }, 0, null],
    ['a fourth decimal refused where three are kept', '1.2345', { decimals: 3 }, null, '3 منازل عشرية على الأكثر'],
    ['a price with four decimals refused', '10.1234', { min: 0, max: 1e9, decimals: 3 }, null, '3 منازل عشرية على الأكثر'],
    ['Arabic digits count the same', '١٢٫٣٤٥٦', { decimals: 3 }, null, '3 منازل عشرية على الأكثر'],
    ['three decimals kept', '1.235', { decimals: 3 }, 1.235, null],
    ['trailing zeros are no extra place', '1.2340', { decimals: 3 }, 1.234, null],
    ['two places where two are kept', '12.345', { decimals: 2 }, null, 'منزلتان عشريتان على الأكثر'],
    ['whole numbers only', '2.5', { decimals: 0 }, null, 'أدخل عدداً صحيحاً بلا كسور'],
    ['refused before clamping', '-0.0001', { min: 0, decimals: 3 }, null, '3 منازل عشرية على الأكثر'],
    ['no limit without decimals', '1.23456', {}, 1.23456, null],
  ])('%s', (_name, text, bounds, value, message) => {
    expect(parseNumberEntry(text, bounds)).toEqual({ value, message });
  });
});

describe('numberEntryText', () => {
  it.each<[number | '' | null, number | 'trim' | undefined, string]>([
    [12.5, undefined, '12.500'],
    [0.5005, undefined, '0.501'],
    [1234.5, 2, '1234.50'],
    [-2, undefined, '-2.000'],
    [2.5, 'trim', '2.5'],
    [3, 'trim', '3'],
    [0.1 + 0.2, 'trim', '0.3'],
    ['', undefined, ''],
    [null, 'trim', ''],
  ])('%j with %j decimals', (value, decimals, want) => {
    expect(numberEntryText(value, decimals)).toBe(want);
  });

  it('reads back what it shows', () => {
    for (const v of [1234.5, -0.25, 1000000]) {
      expect(parseNumberEntry(numberEntryText(v)).value).toBe(v);
    }
  });
});
