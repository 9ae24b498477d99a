import { describe, expect, it } from 'vitest';
import { canFor, hasModuleFor } from '@/core/permissions';
import { NAV_CATALOGUE, type NavEntry } from './catalogue';
import { activeNavItem, companyRelativePath, filterNav, navGroupOf } from './filter';

/** Entries as [kind, label, item labels] for readable comparisons. */
function shape(entries: readonly NavEntry[]) {
  return entries.map((e) => (e.kind === 'group' ? [e.kind, e.label, e.items.map((i) => i.label)] : [e.kind, e.label]));
}

function navFor(role: string, permissions: string[] | null, modules: string[] | null) {
  return filterNav(
    (key) => canFor({ role, permissions }, key),
    (name) => hasModuleFor(modules, name),
  );
}

describe('filterNav', () => {
  it('shows a point-of-sale user exactly the reachable screens', () => {
    const nav = navFor('custom', ['pos.view', 'products.view'], null);
    expect(shape(nav)).toEqual([
      ['link', 'الرئيسية'],
      ['link', 'المواعيد'],
      ['group', 'نقاط البيع', ['الكاشير', 'العمليات', 'الفترات']],
      ['link', 'المنتجات والخدمات'],
      ['separator', 'الإدارة'],
      ['link', 'المساعدة والدعم'],
    ]);
    const lone = nav[1];
    expect(lone?.kind === 'link' && lone.path).toBe('/appointments');
  });

  it('leaves the whole catalogue to an owner with every module', () => {
    expect(navFor('owner', null, null)).toEqual(NAV_CATALOGUE);
  });

  it.each([
    // Payroll off: the hr group and appointments go; the rest of sales stays.
    [['booking'], 'الموارد البشرية والرواتب', false],
    [['booking'], 'المواعيد', true],
    [[], 'المواعيد', false],
    [['payroll'], 'الموارد البشرية والرواتب', true],
  ])('with modules %j shows %s: %s', (modules, label, want) => {
    const labels = navFor('owner', null, modules).flatMap((e) =>
      e.kind === 'group' ? [e.label, ...e.items.map((i) => i.label)] : [e.label],
    );
    expect(labels.includes(label)).toBe(want);
  });

  it("keeps the admin separator for a viewer and the accountant's hr items", () => {
    expect(shape(navFor('viewer', null, null)).map((e) => e[1])).toEqual([
      'الرئيسية',
      'المبيعات وإدارة العملاء',
      'المنتجات والخدمات',
      'التقارير والتحليلات',
      'الإدارة',
      'المالية والمحاسبة',
      'المساعدة والدعم',
    ]);
    const hr = navFor('accountant', null, null).find((e) => e.id === 'hr');
    expect(hr && shape([hr])).toEqual([['group', 'الموارد البشرية والرواتب', ['الموظفون', 'كشف الرواتب']]]);
  });

  it.each([
    ['leading', ['s1', 'a'], ['a']],
    ['trailing', ['a', 's1'], ['a']],
    ['doubled', ['a', 's1', 's2', 'b'], ['a', 's2', 'b']],
    ['between', ['a', 's1', 'b'], ['a', 's1', 'b']],
    ['after a dropped group', ['a', 's1', 'g'], ['a']],
  ])('drops a %s separator', (_case, ids, want) => {
    const entries: NavEntry[] = ids.map((id) =>
      id.startsWith('s')
        ? { kind: 'separator', id, label: id }
        : id === 'g'
          ? { kind: 'group', id, label: id, items: [{ id: 'x', label: 'x', path: '/x', permission: 'none' }] }
          : { kind: 'link', id, label: id, path: `/${id}` },
    );
    const got = filterNav(
      (key) => key !== 'none',
      () => true,
      entries,
    ).map((e) => e.id);
    expect(got).toEqual(want);
  });

  it('drops a group whose own module fails before looking at its items', () => {
    const entries: NavEntry[] = [
      {
        kind: 'group',
        id: 'g',
        label: 'g',
        module: 'off',
        items: [
          { id: 'a', label: 'a', path: '/a' },
          { id: 'b', label: 'b', path: '/b' },
        ],
      },
    ];
    expect(
      filterNav(
        () => true,
        (m) => m !== 'off',
        entries,
      ),
    ).toEqual([]);
  });
});

describe('activeNavItem', () => {
  it.each([
    ['/inventory/transfer', 'counts'],
    ['/c/42/inventory/transfer', 'counts'],
    ['/inventory/count/9', 'counts'],
    ['/inventory', 'stock'],
    ['/inventory/movements', 'stock'],
    ['/pos', 'cashier'],
    ['/pos/transactions/x', 'pos-transactions'],
    ['/pos/sessions', 'shifts'],
    ['/payroll/employees/3', 'employees'],
    ['/payroll/runs', 'payroll'],
    ['/statements/income', 'statements'],
    ['/statements', 'statements'],
    ['/settings/team', 'settings'],
    ['/support/tickets/5', 'help'],
    ['/invoices/new?from=quote', 'invoices'],
    ['/dashboard', 'dashboard'],
    ['/invoicesx', null],
    ['/posx', null],
    ['/', null],
    ['/c/42', null],
  ])('%s -> %s', (path, want) => {
    expect(activeNavItem(path)).toBe(want);
  });

  it.each([
    ['counts', 'inventory'],
    ['pos-transactions', 'pos'],
    ['dashboard', null],
  ])('item %s sits in group %s', (item, want) => {
    expect(navGroupOf(item)).toBe(want);
  });

  it.each([
    ['/c/7/invoices/12', '/invoices/12'],
    ['/c/7', '/'],
    ['/c/7/', '/'],
    ['/reports?tab=1', '/reports'],
  ])('company-relative path of %s', (path, want) => {
    expect(companyRelativePath(path)).toBe(want);
  });
});
