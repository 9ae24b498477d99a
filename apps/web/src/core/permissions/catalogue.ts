// The permission model as data: editable keys by group, the further keys screens
// consult, the built-in role table, the admin exclusions and the module map.
import { ACTION_LABELS, PERMISSION_GROUP_LABELS, RESOURCE_LABELS, ROLE_NAMES } from './strings';

export type PermissionGroup = { id: keyof typeof PERMISSION_GROUP_LABELS; label: string; keys: readonly string[] };

/** The keys the roles page edits, in the order it shows them. */
export const PERMISSION_GROUPS: readonly PermissionGroup[] = [
  {
    id: 'sales',
    label: PERMISSION_GROUP_LABELS.sales,
    keys: [
      'invoices.view',
      'invoices.create',
      'invoices.edit',
      'invoices.delete',
      'quotes.view',
      'quotes.create',
      'customers.view',
      'customers.create',
      'payments.view',
      'payments.create',
    ],
  },
  {
    id: 'purchases',
    label: PERMISSION_GROUP_LABELS.purchases,
    keys: ['purchases.view', 'purchases.create', 'suppliers.view', 'supplier_payments.view', 'expenses.view', 'expenses.create'],
  },
  {
    id: 'cashInventory',
    label: PERMISSION_GROUP_LABELS.cashInventory,
    keys: [
      'cheques.view',
      'cheques.manage',
      'products.view',
      'products.create',
      'inventory.view',
      'inventory.adjust',
      'pos.view',
      'pos.use',
      'pos.manage',
    ],
  },
  {
    id: 'accountingAdmin',
    label: PERMISSION_GROUP_LABELS.accountingAdmin,
    keys: ['accounting.view', 'accounting.post', 'reports.view', 'settings.view', 'settings.edit', 'team.manage', 'activity.view'],
  },
];

export const EDITABLE_PERMISSIONS: readonly string[] = PERMISSION_GROUPS.flatMap((g) => g.keys);

/** Keys screens consult that the roles page does not edit. */
export const OTHER_PERMISSIONS: readonly string[] = [
  'invoices.submit_jofotara',
  'quotes.edit',
  'quotes.delete',
  'payments.edit',
  'payments.delete',
  'subscriptions.view',
  'subscriptions.manage',
  'customers.edit',
  'customers.delete',
  'projects.view',
  'projects.create',
  'projects.edit',
  'projects.delete',
  'purchases.edit',
  'purchases.delete',
  'suppliers.create',
  'suppliers.edit',
  'suppliers.delete',
  'supplier_payments.create',
  'expenses.delete',
  'products.edit',
  'products.delete',
  'inventory.edit',
  'banks.manage',
  'appointments.view',
  'appointments.manage',
  'settings.company',
  'settings.jofotara',
  'settings.templates',
  'team.view',
  'team.invite',
  'team.remove',
  'team.change_roles',
  'support.view',
  'support.create',
];

export const ALL_PERMISSIONS: readonly string[] = [...EDITABLE_PERMISSIONS, ...OTHER_PERMISSIONS];

/** Chip text of a key: "{resource} · {action}"; unknown parts show as written. */
export function permissionChip(key: string): string {
  const dot = key.indexOf('.');
  const resource = dot < 0 ? key : key.slice(0, dot);
  const action = dot < 0 ? '' : key.slice(dot + 1);
  return `${RESOURCE_LABELS[resource] ?? resource} · ${ACTION_LABELS[action] ?? action}`;
}

export const ROLES = [
  'owner',
  'admin',
  'accountant',
  'sales',
  'viewer',
  'cashier',
  'storekeeper',
  'auditor',
  'custom',
  'super_admin',
] as const;
export type Role = (typeof ROLES)[number];

export function roleName(role: string): string {
  return ROLE_NAMES[role] ?? role;
}

export const ALL = '*';

/** Built-in grants, used when the company record carries no explicit list. */
export const ROLE_PERMISSIONS: Readonly<Record<string, readonly string[]>> = {
  owner: [ALL],
  admin: [ALL],
  super_admin: [ALL],
  accountant: [
    'invoices.view',
    'customers.view',
    'products.view',
    'quotes.view',
    'payments.view',
    'purchases.view',
    'suppliers.view',
    'supplier_payments.view',
    'expenses.view',
    'inventory.view',
    'reports.view',
    'accounting.view',
    'cheques.view',
    'pos.view',
    'projects.view',
    'settings.view',
    'invoices.create',
    'customers.create',
    'quotes.create',
    'payments.create',
    'purchases.create',
    'suppliers.create',
    'supplier_payments.create',
    'expenses.create',
  ],
  sales: [
    'invoices.view',
    'customers.view',
    'products.view',
    'quotes.view',
    'payments.view',
    'pos.view',
    'cheques.view',
    'invoices.create',
    'customers.create',
    'quotes.create',
    'payments.create',
  ],
  cashier: ['pos.view', 'products.view', 'customers.view'],
  storekeeper: ['products.view', 'inventory.view', 'purchases.view'],
  viewer: ['invoices.view', 'customers.view', 'products.view', 'quotes.view', 'payments.view', 'reports.view'],
  auditor: [
    'invoices.view',
    'customers.view',
    'products.view',
    'quotes.view',
    'payments.view',
    'purchases.view',
    'suppliers.view',
    'expenses.view',
    'inventory.view',
    'reports.view',
    'accounting.view',
    'cheques.view',
  ],
};

/** The role whose entry answers for a role the table does not know. */
export const FALLBACK_ROLE = 'viewer';

/** What an admin never holds although its entry is all. */
export const ADMIN_EXCLUSIONS: readonly string[] = ['subscriptions.manage', 'team.remove', 'team.change_roles'];

/** Module names screens ask for, mapped to the stored module keys. */
export const MODULE_KEYS: Readonly<Record<string, string>> = {
  hr: 'payroll',
  payroll: 'payroll',
  booking: 'booking',
  catalog: 'catalog',
  multi_currency: 'multi_currency',
};

export const ALWAYS_ON_MODULES: readonly string[] = ['dashboard', 'sales', 'cash', 'reports', 'settings', 'help'];
