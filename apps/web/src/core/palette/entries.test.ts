import { describe, expect, it } from 'vitest';
import { canFor, hasModuleFor } from '@/core/permissions';
import { listSearchEntries, paletteEntries, paletteScore, rankPalette, type PaletteEntry } from './entries';

function accessFor(role: string, permissions: string[] | null, modules: string[] | null = null) {
  return {
    can: (key: string) => canFor({ role, permissions }, key),
    hasModule: (name: string) => hasModuleFor(modules, name),
  };
}

const local = (title: string, path = `/${title}`): PaletteEntry => ({ key: title, kind: 'local', title, path });
const titles = (entries: readonly PaletteEntry[]) => entries.map((e) => e.title);

describe('paletteEntries', () => {
  it('lists navigation, reports, settings and create entries with their subtitles, in that order', () => {
    const entries = paletteEntries(accessFor('owner', null));
    const find = (title: string, path: string) => entries.find((e) => e.title === title && e.path === path);
    expect(find('الفواتير', '/invoices')?.subtitle).toBe('المبيعات وإدارة العملاء');
    expect(find('الرئيسية', '/dashboard')?.subtitle).toBeUndefined();
    expect(find('ماذا أطلب؟', '/reports/inventory?tab=reorder')?.subtitle).toBe('التقارير · المخزون');
    expect(find('ربط JoFotara', '/settings/jofotara')?.subtitle).toBe('الإعدادات');
    expect(find('فاتورة جديدة', '/invoices/new')?.subtitle).toBe('إنشاء');
    const firstOf = (subtitle: string) => entries.findIndex((e) => e.subtitle?.startsWith(subtitle));
    expect(firstOf('التقارير · ')).toBeLessThan(firstOf('الإعدادات'));
    expect(firstOf('الإعدادات')).toBeLessThan(firstOf('إنشاء'));
    expect(entries.filter((e) => e.subtitle === 'الإعدادات')).toHaveLength(16);
    expect(entries.some((e) => e.path === '/settings/v2' || e.path === '/settings/device')).toBe(false);
  });

  it('lists the same title and path once: the cash report is also a navigation item', () => {
    const entries = paletteEntries(accessFor('owner', null));
    const banks = entries.filter((e) => e.title === 'الصناديق والبنوك' && e.path === '/banks');
    expect(banks.map((e) => e.subtitle)).toEqual(['النقدية والبنوك']);
    expect(new Set(entries.map((e) => e.key)).size).toBe(entries.length);
  });

  it('keeps a lone group item\'s group as subtitle', () => {
    const entries = paletteEntries(accessFor('custom', ['pos.view', 'products.view']));
    expect(entries.map((e) => [e.title, e.subtitle])).toEqual([
      ['الرئيسية', undefined],
      ['المواعيد', 'المبيعات وإدارة العملاء'],
      ['الكاشير', 'نقاط البيع'],
      ['العمليات', 'نقاط البيع'],
      ['الفترات', 'نقاط البيع'],
      ['المنتجات والخدمات', 'المخزون والمستودعات'],
      ['المساعدة والدعم', undefined],
      ['منتج جديد', 'إنشاء'],
    ]);
  });

  it.each([
    [['reports.view'], true, false],
    [['settings.view'], false, true],
    [[], false, false],
  ])('with grants %j shows reports %s and settings %s', (permissions, reports, settings) => {
    const entries = paletteEntries(accessFor('custom', permissions));
    expect(entries.some((e) => e.subtitle?.startsWith('التقارير · '))).toBe(reports);
    expect(entries.some((e) => e.subtitle === 'الإعدادات')).toBe(settings);
  });
});

describe('rankPalette', () => {
  const owner = paletteEntries(accessFor('owner', null));

  it.each([
    // The stem rule: فاتوره and فواتير share the root فتر (score 1).
    ['الفاتوره', 'الفواتير', 10],
    ['الفواتير', 'الفواتير', 45],
    ['  الفواتير ', 'الفواتير', 45],
    // The bonus needs the whole normalised title: the article counts there.
    ['فواتير', 'الفواتير', 40],
    ['فاتوره', 'فاتورة', 45],
    ['الفوا', 'الفواتير', 30],
    ['واتير', 'الفواتير', 20],
    ['شيك', 'الفواتير', 0],
  ])('scores %j against %j as %i', (query, title, want) => {
    expect(paletteScore(query.trim(), title)).toBe(want);
  });

  it('finds the invoices page for الفاتوره through the stem rule', () => {
    expect(titles(rankPalette('الفاتوره', owner))).toContain('الفواتير');
  });

  it('puts the very title first, then better matches, ties in catalogue order', () => {
    const entries = [local('فاتورة شراء جديدة'), local('فواتير الشراء'), local('فاتورة'), local('الشيكات')];
    expect(titles(rankPalette('فاتورة', entries))).toEqual(['فاتورة', 'فاتورة شراء جديدة', 'فواتير الشراء']);
    expect(titles(rankPalette('شراء', entries))).toEqual(['فاتورة شراء جديدة', 'فواتير الشراء']);
  });

  it('keeps the best 16 of a broad query and everything for an empty one', () => {
    const many = Array.from({ length: 20 }, (_, i) => local(`تقرير ${i}`));
    const ranked = rankPalette('تقرير', [local('أخرى'), ...many]);
    expect(titles(ranked)).toEqual(titles(many.slice(0, 16)));
    expect(rankPalette('   ', owner)).toEqual(owner);
  });
});

describe('listSearchEntries', () => {
  it('offers the three list searches with the query encoded, each by its permission', () => {
    const all = listSearchEntries(' أحمد & co ', () => true);
    expect(all.map((e) => [e.title, e.path])).toEqual([
      ['ابحث في الفواتير عن «أحمد & co»', `/invoices?q=${encodeURIComponent('أحمد & co')}`],
      ['ابحث في العملاء عن «أحمد & co»', `/customers?q=${encodeURIComponent('أحمد & co')}`],
      ['ابحث في المنتجات عن «أحمد & co»', `/products?q=${encodeURIComponent('أحمد & co')}`],
    ]);
    expect(listSearchEntries('x', (p) => p === 'customers.view').map((e) => e.path)).toEqual(['/customers?q=x']);
    expect(listSearchEntries('  ', () => true)).toEqual([]);
  });
});
