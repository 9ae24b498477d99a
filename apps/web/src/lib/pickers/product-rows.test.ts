import { describe, expect, it } from 'vitest';
import type { PickerProduct } from './product';
import { freeTextEmptyText, freeTextSuggestions, productEmptyText, productLimitNote } from './product-rows';

describe('product list notes', () => {
  it.each<[number, boolean, string | null]>([
    [50, false, 'يُعرض أول 50 منتجاً — اكتب أكثر لتضييق البحث.'],
    [3, true, 'يُعرض أول 50 منتجاً — اكتب أكثر لتضييق البحث.'],
    [49, false, null],
  ])('%i rows, more pages %s', (shown, more, want) => {
    expect(productLimitNote(shown, more)).toBe(want);
  });

  it('empty texts', () => {
    expect(productEmptyText(' شاي ')).toBe('لا يوجد منتج مطابق لـ «شاي».');
    expect(productEmptyText('')).toBe('لا توجد منتجات بعد — أضفها من صفحة المنتجات.');
    expect(freeTextEmptyText('x')).toBe('لا منتج بهذا الاسم — يبقى بنداً حرّاً بلا مخزون.');
    expect(freeTextEmptyText('')).toBe('لا منتجات بعد.');
  });
});

describe('freeTextSuggestions', () => {
  const list: PickerProduct[] = Array.from({ length: 15 }, (_, i) => ({
    id: `p${i}`,
    name: `item ${i}`,
    type: i === 0 ? 'service' : 'product',
  }));

  it('lists at most 12, services only when offered', () => {
    expect(
      freeTextSuggestions('', list, null, true)
        .map((p) => p.id)
        .slice(0, 2),
    ).toEqual(['p0', 'p1']);
    expect(freeTextSuggestions('', list, null, true)).toHaveLength(12);
    const goods = freeTextSuggestions('', list, list[0], false);
    expect(goods[0]!.id).toBe('p1');
    expect(goods.some((p) => p.type === 'service')).toBe(false);
  });
});
