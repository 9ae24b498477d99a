import { describe, expect, it } from 'vitest';
import arabicCases from '../../../../../fixtures/arabic_normalisation.json';
import { codeText, longestWord, pickerText, similarity, wordSet } from './normalise';

// The cases the server must normalise the same way.
const shared = arabicCases as Record<string, unknown> as Record<'picker_text' | 'code_text', Array<[string, string, string]>>;

describe('pickerText', () => {
  it.each(shared.picker_text)('%s', (_name, input, want) => {
    expect(pickerText(input)).toBe(want);
  });
});

describe('codeText', () => {
  it.each(shared.code_text)('%s', (_name, input, want) => {
    expect(codeText(input)).toBe(want);
  });

  it('reads no value as no code', () => {
    expect(codeText(null)).toBe('');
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
