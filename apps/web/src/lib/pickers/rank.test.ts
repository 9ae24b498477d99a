import { describe, expect, it } from 'vitest';
import { exactCodeLookup } from './exact-code';
import { codeText, pickerText, similarity } from './normalise';
import { distinctProducts, type PickerProduct } from './product';
import { prepareProducts } from './product-keys';
import { rankProducts, suggestionList } from './rank';

const ids = (ps: readonly PickerProduct[]) => ps.map((p) => p.id);

const sugar: PickerProduct[] = [
  { id: 'fine', name_ar: 'سكر ناعم', code: 'S-1' },
  { id: 'bag', name_ar: 'كيس سكر', code: 'S-2' },
  { id: 'tea', name_ar: 'شاي', code: 'T-1' },
  { id: 'coded', name_ar: 'مُحلّي', code: 'سكر' },
];

describe('rankProducts', () => {
  it('code match, then "starts with", then "contains"', () => {
    expect(ids(rankProducts('سكر', sugar))).toEqual(['coded', 'fine', 'bag']);
  });

  const list: PickerProduct[] = [
    { id: 'similar', name: 'Green Tea Large Box' }, // tea box: 2·2/(2+4) → 0.667 × 30 = 20
    { id: 'contains-barcode', name: 'Mug', barcode: 'X6291041' },
    { id: 'name', name: 'Tea Box', name_ar: 'علبة شاي' },
    { id: 'barcode', name: 'Kettle', barcode: 'TEA BOX' },
    { id: 'starts', name: 'Tea Boxes' },
    { id: 'weak', name: 'Box of Cups and Plates' }, // 2·1/(2+5): below 0.5
    { id: 'code', name: 'Pot', code: 'tea box' },
  ];

  it.each<[string, string, number | undefined, string[]]>([
    ['every score in order', 'Tea Box', undefined, ['barcode', 'code', 'name', 'starts', 'similar']],
    ['limit', 'Tea Box', 2, ['barcode', 'code']],
    ['barcode contains the code-normalised query', '6291041', undefined, ['contains-barcode']],
    ['Arabic name equals after normalisation', 'عُلبة شاي', undefined, ['name']],
    ['empty query: the list as it is, cut', '  ', 3, ['similar', 'contains-barcode', 'name']],
    ['nothing', 'zzz', undefined, []],
  ])('%s', (_name, query, limit, want) => {
    expect(ids(rankProducts(query, list, limit))).toEqual(want);
  });

  it('ties keep list order', () => {
    const twins = [
      { id: 'a', name: 'Tea One' },
      { id: 'b', name: 'Tea Two' },
      { id: 'c', name: 'Tea Three' },
    ];
    expect(ids(rankProducts('tea', twins))).toEqual(['a', 'b', 'c']);
  });
});

describe('suggestionList', () => {
  const list: PickerProduct[] = [
    { id: 'a', name: 'Apple' },
    { id: 'b', name: 'Banana', barcode: '777' },
    { id: 'c', name: 'Cherry' },
    { id: 'd', name: 'Apricot' },
  ];

  it.each<[string, string, PickerProduct | null, number | undefined, string[]]>([
    ['ranked first, then the rest in order', 'ap', null, undefined, ['a', 'd', 'b', 'c']],
    ["the back end's exact match leads, even when not listed", 'ap', { id: 'x', name: 'Exact' }, undefined, ['x', 'a', 'd', 'b', 'c']],
    ['exact code lookup over the list', '777', null, undefined, ['b', 'a', 'c', 'd']],
    ['empty query: the list', '', null, undefined, ['a', 'b', 'c', 'd']],
    ['limit', 'ap', null, 3, ['a', 'd', 'b']],
    ['each product once', 'banana', list[1] ?? null, undefined, ['b', 'a', 'c', 'd']],
  ])('%s', (_name, query, exact, limit, want) => {
    expect(ids(suggestionList(query, list, exact, limit))).toEqual(want);
  });
});

describe('ranking over prepared keys', () => {
  // The rule as written, every text normalised on the spot: what the prepared ranking must equal.
  function unprepared(query: string, list: readonly PickerProduct[], limit = Infinity): PickerProduct[] {
    const q = pickerText(query);
    if (q === '') return list.slice(0, limit);
    const code = codeText(query);
    const score = (p: PickerProduct) => {
      const barcode = codeText(p.barcode);
      if (code !== '' && barcode === code) return 100;
      if (code !== '' && codeText(p.code) === code) return 90;
      const name = pickerText(p.name);
      const nameAr = pickerText(p.name_ar);
      if (q === name || q === nameAr) return 80;
      const texts = [name, nameAr, pickerText(p.code)].filter((t) => t !== '');
      if (texts.some((t) => t.startsWith(q))) return 60;
      if (texts.some((t) => t.includes(q)) || (code !== '' && barcode.includes(code))) return 40;
      const best = Math.max(similarity(query, p.name), similarity(query, p.name_ar));
      return best >= 0.5 ? Math.round(best * 30) : 0;
    };
    return list
      .map((p, i) => ({ p, i, s: score(p) }))
      .filter((r) => r.s > 0)
      .sort((a, b) => b.s - a.s || a.i - b.i)
      .slice(0, limit)
      .map((r) => r.p);
  }

  const names = [
    'سكر ناعم',
    'كيس سكر',
    'أرز بسمتي',
    'ارز بسمتي',
    'قهوة تركية وسط',
    'قهوة عربية',
    'شاي أخضر',
    'Green Tea Large Box',
    'Tea Box',
    'مُحلّي',
  ];
  const catalogue: PickerProduct[] = Array.from({ length: 240 }, (_, i) => ({
    id: `p${i}`,
    name_ar: i % 7 === 3 ? null : `${names[i % names.length]} ${i % 5 === 0 ? '١ كغم' : ''}`,
    name: i % 3 === 0 ? `${names[(i + 4) % names.length]} ${i}` : undefined,
    code: i % 11 === 0 ? 'سكر' : `P-${String(i).padStart(4, '0')}`,
    // Two products share each barcode ending in 0.
    barcode: i % 4 === 0 ? null : `6291${String(i % 20 === 0 ? 20 : i).padStart(6, '0')}`,
  }));

  it.each([
    'سكر',
    'س',
    'سكر ناعم',
    'السكر',
    'أرز بسمتي',
    'ارز',
    'قهوة تركي',
    'tea box',
    'TEA',
    'green tea box',
    'P-0012',
    'p-00',
    '٦٢٩١٠٠٠٠١٣',
    '6291000013',
    '62910000',
    '6291000020',
    'مُحلّي',
    '  ',
    '',
    'zzz',
    '١ كغم',
    'ـسكرـ',
  ])('%j ranks the same either way, cut or whole', (query) => {
    const fresh = catalogue.map((p) => ({ ...p }));
    expect(ids(rankProducts(query, catalogue))).toEqual(ids(unprepared(query, fresh)));
    expect(ids(rankProducts(query, catalogue, 7))).toEqual(ids(unprepared(query, fresh, 7)));
    expect(ids(suggestionList(query, catalogue, null, 12))).toEqual(
      ids(
        distinctProducts(
          exactCodeLookup(fresh, query) && query.trim() !== '' ? [exactCodeLookup(fresh, query)!] : [],
          unprepared(query, fresh),
          fresh,
        ).slice(0, 12),
      ),
    );
  });

  it('a list filtered afresh on every keystroke reads the keys its products already have', () => {
    const first = catalogue.filter((p) => p.id !== 'p1');
    const again = catalogue.filter((p) => p.id !== 'p1');
    expect(prepareProducts(first)).toBe(prepareProducts(first));
    expect(prepareProducts(again)[5]).toBe(prepareProducts(first)[5]);
  });
});
