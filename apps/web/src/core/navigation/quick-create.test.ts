import { describe, expect, it } from 'vitest';
import { canFor, hasModuleFor } from '@/core/permissions';
import { filterQuickCreate, QUICK_CREATE } from './quick-create';

function titlesFor(role: string, permissions: string[] | null, modules: string[] | null) {
  return filterQuickCreate(
    (key) => canFor({ role, permissions }, key),
    (name) => hasModuleFor(modules, name),
  ).map((item) => item.title);
}

describe('filterQuickCreate', () => {
  it('gives an owner of a company with every module the whole catalogue in order', () => {
    expect(titlesFor('owner', null, null)).toEqual([
      'فاتورة جديدة',
      'سند قبض جديد',
      'عرض سعر جديد',
      'إشعار دائن جديد',
      'عميل جديد',
      'مورد جديد',
      'مصروف جديد',
      'فاتورة شراء جديدة',
      'أمر شراء جديد',
      'سند صرف جديد',
      'إصدار شيك لمورد',
      'قيد يدوي جديد',
      'منتج جديد',
    ]);
  });

  it.each([
    [
      ['invoices.view', 'customers.view'],
      ['فاتورة جديدة', 'إشعار دائن جديد', 'عميل جديد'],
    ],
    [
      ['suppliers.view', 'products.view'],
      ['مورد جديد', 'منتج جديد'],
    ],
    [[], []],
  ])('with grants %j lists %j', (permissions, want) => {
    expect(titlesFor('custom', permissions, null)).toEqual(want);
  });

  it('drops entries whose module is switched off, whatever the permission', () => {
    const off = new Set(['purchases', 'quotes']);
    const got = filterQuickCreate(
      () => true,
      (m) => !off.has(m),
    ).map((i) => i.id);
    expect(got).toEqual(['invoice', 'receipt', 'credit-note', 'customer', 'cheque', 'journal', 'product']);
  });

  it('keeps every path company-relative and unique', () => {
    const paths = QUICK_CREATE.map((i) => i.path);
    expect(paths.every((p) => p.startsWith('/') && !p.startsWith('/c/'))).toBe(true);
    expect(new Set(paths).size).toBe(paths.length);
  });
});
