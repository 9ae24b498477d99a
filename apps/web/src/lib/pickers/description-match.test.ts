import { describe, expect, it } from 'vitest';
import { matchDescription } from './description-match';
import type { PickerProduct } from './product';

const by = (text: string, list: PickerProduct[]) => {
  const m = matchDescription(text, list);
  return m ? [m.product.id, m.by] : null;
};

describe('matchDescription', () => {
  const catalogue: PickerProduct[] = [
    { id: 'rice', name: 'Basmati Rice', name_ar: 'ارز بسمتي', code: 'R-10', barcode: '6291041500213' },
    { id: 'rice-copy', name: 'Rice', name_ar: 'ارز بسمتي', code: 'R-11' },
    { id: 'turkish', name_ar: 'قهوة تركي' },
    { id: 'arabic', name_ar: 'قهوة عربية' },
  ];

  it.each<[string, string, unknown]>([
    ['too short', 'ا', null],
    ['barcode', ' 6291041500213\n', ['rice', 'barcode']],
    ['code, any case', 'r-11', ['rice-copy', 'code']],
    ['name with another alef form, the first product', 'أرز بسمتي', ['rice', 'name']],
    ['Latin name', 'basmati  rice', ['rice', 'name']],
    ['similar to two coffees at 0.4 each: nothing', 'قهوة تركية وسط', null],
  ])('%s', (_name, text, want) => {
    expect(by(text, catalogue)).toEqual(want);
  });

  // text words {a, b, c, d}
  it.each<[string, PickerProduct[], unknown]>([
    [
      '0.75 against 0.6: exactly the margin',
      [
        { id: 'x', name: 'aa bb cc ee' },
        { id: 'y', name: 'aa bb cc xx yy zz' },
      ],
      ['x', 'similar'],
    ],
    [
      '0.75 against 0.667: too close',
      [
        { id: 'x', name: 'aa bb cc ee' },
        { id: 'y', name: 'aa bb' },
      ],
      null,
    ],
    [
      '0.667 clearly ahead of 0.5',
      [
        { id: 'x', name: 'aa bb' },
        { id: 'y', name: 'aa bb xx yy' },
      ],
      ['x', 'similar'],
    ],
    [
      'two equally similar products',
      [
        { id: 'x', name: 'aa bb cc ee' },
        { id: 'y', name: 'aa bb cc ff' },
      ],
      null,
    ],
    [
      'best below 0.6',
      [
        { id: 'x', name: 'aa bb xx yy' },
        { id: 'y', name: 'zz' },
      ],
      null,
    ],
    [
      'the Arabic name counts too',
      [
        { id: 'x', name: 'zz', name_ar: 'aa bb cc dd ee' },
        { id: 'y', name: 'aa' },
      ],
      ['x', 'similar'],
    ],
    ['nothing similar', [{ id: 'x', name: 'zz yy' }], null],
  ])('%s', (_name, list, want) => {
    expect(by('aa bb cc dd', list)).toEqual(want);
  });

  it('a margin of exactly 0.15 that floating point computes as 0.1499… still counts', () => {
    const words = (from: number, n: number, tag: string) => Array.from({ length: n }, (_, i) => `${tag}${from + i}`);
    const text = words(0, 10, 'w').join(' ');
    const x = { id: 'x', name: [...words(0, 6, 'w'), ...words(0, 4, 'x')].join(' ') }; // 12/20 = 0.6
    const y = { id: 'y', name: [...words(0, 9, 'w'), ...words(0, 21, 'y')].join(' ') }; // 18/40 = 0.45
    expect(0.6 - 0.45 < 0.15).toBe(true);
    expect(by(text, [x, y])).toEqual(['x', 'similar']);
  });
});
