// The palette's local list as the app puts it together.
import { describe, expect, it } from 'vitest';
import { paletteEntries } from '@/core/palette';
import { canFor, hasModuleFor } from '@/core/permissions';
import { PALETTE_SOURCES } from './palette';

function accessFor(role: string, permissions: string[] | null, modules: string[] | null = null) {
  return {
    can: (key: string) => canFor({ role, permissions }, key),
    hasModule: (name: string) => hasModuleFor(modules, name),
  };
}

const entriesFor = (...args: Parameters<typeof accessFor>) => paletteEntries(accessFor(...args), PALETTE_SOURCES);

describe('the palette list', () => {
  it('lists navigation, reports, settings and create entries with their subtitles, in that order', () => {
    const entries = entriesFor('owner', null);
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
    const entries = entriesFor('owner', null);
    const banks = entries.filter((e) => e.title === 'الصناديق والبنوك' && e.path === '/banks');
    expect(banks.map((e) => e.subtitle)).toEqual(['النقدية والبنوك']);
    expect(new Set(entries.map((e) => e.key)).size).toBe(entries.length);
  });

  it("keeps a lone group item's group as subtitle", () => {
    const entries = entriesFor('custom', ['pos.view', 'products.view']);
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
    const entries = entriesFor('custom', permissions);
    expect(entries.some((e) => e.subtitle?.startsWith('التقارير · '))).toBe(reports);
    expect(entries.some((e) => e.subtitle === 'الإعدادات')).toBe(settings);
  });
});
