import { describe, expect, it } from 'vitest';
import { ALL_PERMISSIONS, EDITABLE_PERMISSIONS, permissionChip, roleName } from './catalogue';
import { canFor, hasModuleFor, isOwnerRole } from './rules';

describe('canFor by built-in role', () => {
  it.each([
    ['owner', 'team.remove', true],
    ['owner', 'subscriptions.manage', true],
    ['super_admin', 'team.change_roles', true],
    ['admin', 'invoices.delete', true],
    ['admin', 'settings.edit', true],
    ['admin', 'team.invite', true],
    ['admin', 'team.remove', false],
    ['admin', 'team.change_roles', false],
    ['admin', 'subscriptions.manage', false],
    ['accountant', 'supplier_payments.create', true],
    ['accountant', 'projects.view', true],
    ['accountant', 'accounting.post', false],
    ['accountant', 'invoices.delete', false],
    ['sales', 'quotes.create', true],
    ['sales', 'cheques.view', true],
    ['sales', 'purchases.view', false],
    ['cashier', 'pos.view', true],
    ['cashier', 'customers.view', true],
    ['cashier', 'pos.use', false],
    ['cashier', 'invoices.view', false],
    ['storekeeper', 'inventory.view', true],
    ['storekeeper', 'inventory.adjust', false],
    ['viewer', 'reports.view', true],
    ['viewer', 'invoices.create', false],
    ['auditor', 'accounting.view', true],
    ['auditor', 'supplier_payments.view', false],
    ['auditor', 'invoices.create', false],
    // No entry of their own: judged as a viewer.
    ['custom', 'reports.view', true],
    ['custom', 'pos.view', false],
    ['unheard_of', 'invoices.view', true],
    ['unheard_of', 'invoices.create', false],
    ['constructor', 'invoices.create', false],
  ])('%s can %s: %s', (role, key, want) => {
    expect(canFor({ role }, key)).toBe(want);
  });

  it('gives owner every catalogue key and admin all but its exclusions', () => {
    const admin = ALL_PERMISSIONS.filter((k) => !canFor({ role: 'admin' }, k));
    expect(ALL_PERMISSIONS.every((k) => canFor({ role: 'owner' }, k))).toBe(true);
    expect(admin).toEqual(['subscriptions.manage', 'team.remove', 'team.change_roles']);
  });

  it('treats a null list as no list', () => {
    expect(canFor({ role: 'owner', permissions: null }, 'team.remove')).toBe(true);
  });
});

describe('canFor with an explicit list', () => {
  it.each([
    ['custom', ['pos.view'], 'pos.view', true],
    ['custom', ['pos.view'], 'reports.view', false],
    // The list alone decides, whatever the role.
    ['owner', ['invoices.view'], 'invoices.create', false],
    ['owner', [], 'invoices.view', false],
    ['admin', ['team.remove'], 'team.remove', true],
    ['admin', ['invoices.view'], 'settings.edit', false],
    ['cashier', ['accounting.post'], 'accounting.post', true],
    ['viewer', ['*'], 'invoices.create', false],
  ])('%s with %j can %s: %s', (role, permissions, key, want) => {
    expect(canFor({ role, permissions }, key)).toBe(want);
  });
});

describe('hasModuleFor', () => {
  it.each([
    [null, 'payroll', true],
    [null, 'hr', true],
    [null, 'booking', true],
    [[], 'dashboard', true],
    [[], 'sales', true],
    [[], 'help', true],
    [[], 'hr', false],
    [[], 'multi_currency', false],
    [['payroll'], 'hr', true],
    [['payroll'], 'payroll', true],
    [['hr'], 'hr', false],
    [['booking'], 'booking', true],
    [['booking'], 'catalog', false],
    [['catalog', 'multi_currency'], 'multi_currency', true],
    // Names outside the map are always on.
    [[], 'pos', true],
    [[], 'inventory', true],
    [[], 'toString', true],
  ] as const)('modules %j has %s: %s', (modules, name, want) => {
    expect(hasModuleFor(modules, name)).toBe(want);
  });
});

describe('labels', () => {
  it.each([
    ['invoices.create', 'الفواتير · إنشاء'],
    ['supplier_payments.view', 'سندات الصرف · عرض'],
    ['pos.use', 'الكاشير · بيع'],
    ['accounting.post', 'المحاسبة · قيود'],
  ])('chip of %s', (key, want) => {
    expect(permissionChip(key)).toBe(want);
  });

  it('has every editable key once', () => {
    expect(new Set(EDITABLE_PERMISSIONS).size).toBe(EDITABLE_PERMISSIONS.length);
  });

  it.each([
    ['storekeeper', 'أمين المستودع'],
    ['super_admin', 'مدير المنصة'],
    ['custom', 'دور مخصص'],
  ])('role name of %s', (role, want) => {
    expect(roleName(role)).toBe(want);
  });

  it.each([
    ['owner', true],
    ['super_admin', true],
    ['admin', false],
  ])('isOwnerRole(%s)', (role, want) => {
    expect(isOwnerRole(role)).toBe(want);
  });
});
