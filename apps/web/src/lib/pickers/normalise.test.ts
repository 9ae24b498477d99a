import { describe, expect, it } from 'vitest';
import { codeText, longestWord, pickerText, similarity, wordSet } from './normalise';

describe('pickerText', () => {
  it.each([
    ['digits, both Arabic sets', 'رقم ١٢ و۳۴', 'رقم 12 و34'],
    ['lower-case', 'Coffee BEANS', 'coffee beans'],
    ['diacritics and tatweel', 'قَهْوَةٌ عـــربية', 'قهوه عربيه'],
    ['alef forms with wasla', 'أرز إبل آس ٱلله', 'ارز ابل اس الله'],
    ['ى and ة', 'مستشفى الجامعة', 'مستشفي الجامعه'],
    ['runs of other characters become one space', '  سكر--ناعم (1 كغ)/A-100 ', 'سكر ناعم 1 كغ a 100'],
    ['accented Latin is a separator', 'café', 'caf'],
    ['empty', '', ''],
  ])('%s', (_name, input, want) => {
    expect(pickerText(input)).toBe(want);
  });
});

describe('codeText', () => {
  it.each([
    ['scanner suffix', '6291041500213\r\n', '6291041500213'],
    ['tabs inside and spaces around', ' AB\t-12 ', 'ab-12'],
    ['Arabic digits', '٦٢٩١', '6291'],
    ['keeps inner spaces and signs', 'X 1/2', 'x 1/2'],
    ['null', null, ''],
  ])('%s', (_name, input, want) => {
    expect(codeText(input)).toBe(want);
  });
});

describe('word sets and similarity', () => {
  it('drops one-letter words and repeats', () => {
    expect([...wordSet('قهوة و قهوة تركية')]).toEqual(['قهوه', 'تركيه']);
  });

  it.each([
    ['قهوة تركية وسط', 'قهوة تركي', 0.4],
    ['قهوة تركية وسط', 'قهوة عربية', 0.4],
    ['أرز بسمتي', 'ارز بسمتي', 1],
    ['سكر ناعم', 'سكر', 2 / 3],
    ['سكر', '', 0],
    ['و', 'و', 0],
  ])('%s ~ %s', (a, b, want) => {
    expect(similarity(a, b)).toBeCloseTo(want, 12);
  });
});

describe('longestWord', () => {
  it.each<[string, string | null]>([
    ['كيس سكر ناعم', 'ناعم'],
    ['قهوة تركية وسط', 'تركيه'],
    ['ab cd', 'ab'], // the first of equal length
    ['و ا', null],
    ['', null],
  ])('%s', (text, want) => {
    expect(longestWord(text)).toBe(want);
  });
});
