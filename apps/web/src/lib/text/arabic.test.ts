import { describe, expect, it } from 'vitest';
import arabicCases from '../../../../../fixtures/arabic_normalisation.json';
import { arabicScore, arabicStem, arabicTokens, asciiDigits, normalizeArabic, searchText } from './arabic';

// The cases the server must normalise the same way.
const shared = arabicCases as Record<string, unknown> as Record<'ascii_digits' | 'normalize_arabic', Array<[string, string, string]>>;

describe('asciiDigits', () => {
  it.each(shared.ascii_digits)('%s', (_name, input, want) => {
    expect(asciiDigits(input)).toBe(want);
  });
});

describe('normalizeArabic', () => {
  it.each(shared.normalize_arabic)('%s', (_name, input, want) => {
    expect(normalizeArabic(input)).toBe(want);
  });
});

describe('arabicTokens', () => {
  it.each([
    ['الفواتير  الشهرية\tالجديدة', ['فواتير', 'شهريه', 'جديده']],
    ['البن', ['بن']], // two letters left: article goes
    ['الم', ['الم']], // one letter would be left: kept
    ['ال', ['ال']],
    ['مال الشركة', ['مال', 'شركه']], // only a leading article
    ['آلة', ['اله']], // alef unified first, then too short to strip
    ['فاتورة ١٢٣', ['فاتوره', '123']],
    ['   ', []],
    ['', []],
  ])('%j', (input, want) => {
    expect(arabicTokens(input)).toEqual(want);
  });
});

describe('arabicStem', () => {
  it.each([
    ['فاتوره', 'فتر'],
    ['فواتير', 'فتر'],
    ['كتاب', 'كتب'],
    ['مصطفي', 'مصطف'],
    ['مه', 'مه'], // too short to lose the final ه
    ['ويه', ''],
    ['123', '123'],
  ])('%s -> %s', (token, want) => {
    expect(arabicStem(token)).toBe(want);
  });
});

describe('arabicScore', () => {
  it.each<[string, string, Array<string | null | undefined>, number]>([
    ['stem rule: الفاتوره finds الفواتير', 'الفاتوره', ['الفواتير'], 1],
    ['equal after normalising', 'فاتورة', ['فاتوره'], 4],
    ['prefix', 'فات', ['فاتورة'], 3],
    ['contained', 'تور', ['فاتورة'], 2],
    ['alef forms', 'احمد ابراهيم', ['أحمد إبراهيم'], 4],
    ['tatweel and diacritics in the query', 'مـحَـمّد', ['محمد'], 4],
    ['Arabic-Indic digits kept', '١٢٣', ['INV-123'], 2],
    ['Eastern Arabic-Indic digits kept', 'فاتورة ۱۲۳', ['فاتورة 123'], 4],
    ['case-insensitive', 'inv', ['INV-123'], 3],
    ['weakest word decides', 'فاتورة جد', ['فاتورة جديدة'], 3],
    ['words may come from different fields', 'عميل نور', ['عميل جديد', 'شركة النور'], 4],
    ['a missing word fails the record', 'فاتورة زبون', ['فاتورة'], 0],
    ['stem shorter than 2 letters is not used', 'وم', ['مكتب'], 0],
    ['empty query', '  ', ['فاتورة'], 0],
    ['no fields', 'فاتورة', [], 0],
    ['blank and missing fields', 'فاتورة', ['  ', null, undefined], 0],
    ['missing fields skipped', 'عميل', [null, undefined, 'عميل'], 4],
  ])('%s', (_name, query, fields, want) => {
    expect(arabicScore(query, fields)).toBe(want);
  });
});

describe('searchText', () => {
  it.each([
    ['٠٠٠٨', '0008'],
    ['۰۰۰۸', '0008'],
    ['  INV-2026-٠٠٠٨ ', 'INV-2026-0008'],
    ['\u200fفاتورة ١٢\u2069', 'فاتورة 12'],
    ['شركة   النور', 'شركة   النور'], // only digits change: the back end reads the words
    ['', ''],
  ])('%j searches for %j', (typed, want) => {
    expect(searchText(typed)).toBe(want);
  });
});
