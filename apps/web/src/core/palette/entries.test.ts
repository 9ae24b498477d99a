import { describe, expect, it } from 'vitest';
import { canFor, hasModuleFor } from '@/core/permissions';
import {
  listSearchEntries,
  NAVIGATION_PALETTE,
  paletteEntries,
  paletteScore,
  QUICK_CREATE_PALETTE,
  rankPalette,
  type PaletteEntry,
  type PaletteSource,
} from './entries';

function accessFor(role: string, permissions: string[] | null, modules: string[] | null = null) {
  return {
    can: (key: string) => canFor({ role, permissions }, key),
    hasModule: (name: string) => hasModuleFor(modules, name),
  };
}

const local = (title: string, path = `/${title}`): PaletteEntry => ({ key: title, kind: 'local', title, path });
const titles = (entries: readonly PaletteEntry[]) => entries.map((e) => e.title);

describe('paletteEntries', () => {
  it('takes the sources in order, each title and path once, with keys by position', () => {
    const first: PaletteSource = () => [
      { title: 'أ', path: '/a' },
      { title: 'ب', path: '/b', subtitle: 'س' },
    ];
    const second: PaletteSource = ({ can }) =>
      can('x')
        ? [
            { title: 'ب', path: '/b' },
            { title: 'ب', path: '/c' },
          ]
        : [];
    const entries = paletteEntries(accessFor('owner', null), [first, second]);
    expect(entries.map((e) => [e.key, e.title, e.path, e.subtitle])).toEqual([
      ['local:0', 'أ', '/a', undefined],
      ['local:1', 'ب', '/b', 'س'],
      ['local:2', 'ب', '/c', undefined],
    ]);
    expect(paletteEntries(accessFor('custom', []), [second])).toEqual([]);
  });
});

describe('rankPalette', () => {
  const owner = paletteEntries(accessFor('owner', null), [NAVIGATION_PALETTE, QUICK_CREATE_PALETTE]);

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
