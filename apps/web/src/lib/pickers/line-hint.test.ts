import { describe, expect, it } from 'vitest';
import { hintCandidates, hintSearchWord, hintSearchWords, lineHint, type HintLine } from './line-hint';
import type { PickerProduct } from './product';

const rice: PickerProduct = { id: 'rice', name_ar: 'ارز بسمتي', type: 'goods', track_stock: true };
const rent: PickerProduct = { id: 'rent', name_ar: 'إيجار مستودع', type: 'service', track_stock: true };
const loose: PickerProduct = { id: 'loose', name_ar: 'كيس نايلون', type: 'goods', track_stock: false };

describe('line hints', () => {
  it.each<[string, HintLine, string | null]>([
    ['free line', { description: 'أرز بسمتي كبير' }, 'بسمتي'],
    ['linked line', { product_id: 'rice', description: 'أرز بسمتي' }, null],
    ['manual line', { manual: true, description: 'أرز بسمتي' }, null],
    ['too short', { description: ' ا ' }, null],
    ['no word longer than one letter', { description: 'ا ب' }, null],
  ])('search word: %s', (_name, line, want) => {
    expect(hintSearchWord(line)).toBe(want);
  });

  it('looks each word up once', () => {
    expect(hintSearchWords([{ description: 'أرز بسمتي' }, { description: 'بسمتي' }, { description: 'سكر' }])).toEqual(['بسمتي', 'سكر']);
  });

  it('candidates are the seed, then the found products, each once', () => {
    expect(hintCandidates([rice, rent], [loose, rice]).map((p) => p.id)).toEqual(['rice', 'rent', 'loose']);
    expect(hintCandidates([rice], undefined).map((p) => p.id)).toEqual(['rice']);
  });

  it.each<[string, HintLine, PickerProduct[], string | null]>([
    ['names a product', { description: 'أرز بسمتي' }, [rice, loose], 'rice'],
    ['matches a service when stock goods are among the candidates', { description: 'إيجار مستودع' }, [rice, rent], 'rent'],
    ['no stock-tracking goods: never a hint', { description: 'إيجار مستودع' }, [rent, loose], null],
    ['no candidates', { description: 'أرز بسمتي' }, [], null],
    ['a manual line is left alone', { manual: true, description: 'أرز بسمتي' }, [rice], null],
  ])('%s', (_name, line, candidates, want) => {
    expect(lineHint(line, candidates)?.id ?? null).toBe(want);
  });
});
