// The navigation rail as data, in display order. Paths are company-relative.
import { NAV_LABELS as L } from './strings';

export type NavItem = {
  id: string;
  label: string;
  path: string;
  permission?: string;
  module?: string;
  /** Further paths under which this item counts as the current one. */
  activePaths?: readonly string[];
};

export type NavLink = NavItem & { kind: 'link' };
export type NavGroup = { kind: 'group'; id: string; label: string; module?: string; items: readonly NavItem[] };
export type NavSeparator = { kind: 'separator'; id: string; label: string };
export type NavEntry = NavLink | NavGroup | NavSeparator;

export const NAV_CATALOGUE: readonly NavEntry[] = [
  { kind: 'link', id: 'dashboard', label: L.dashboard, path: '/dashboard' },
  {
    kind: 'group',
    id: 'sales',
    label: L.sales,
    module: 'sales',
    items: [
      { id: 'invoices', label: L.invoices, path: '/invoices', permission: 'invoices.view' },
      { id: 'receipts', label: L.receipts, path: '/receipts', permission: 'payments.view' },
      { id: 'customers', label: L.customers, path: '/customers', permission: 'customers.view' },
      { id: 'quotes', label: L.quotes, path: '/quotes', permission: 'quotes.view', module: 'quotes' },
      { id: 'credit-notes', label: L.creditNotes, path: '/credit-notes', permission: 'invoices.view' },
      { id: 'subscriptions', label: L.subscriptions, path: '/subscriptions', permission: 'subscriptions.view' },
      { id: 'appointments', label: L.appointments, path: '/appointments', module: 'booking' },
    ],
  },
  {
    kind: 'group',
    id: 'pos',
    label: L.pos,
    module: 'pos',
    items: [
      { id: 'cashier', label: L.cashier, path: '/pos', permission: 'pos.view' },
      { id: 'pos-transactions', label: L.posTransactions, path: '/pos/transactions', permission: 'pos.view' },
      { id: 'shifts', label: L.shifts, path: '/pos/sessions', permission: 'pos.view' },
      { id: 'pos-batch', label: L.posBatch, path: '/pos/batch', permission: 'pos.manage' },
    ],
  },
  {
    kind: 'group',
    id: 'purchases',
    label: L.purchases,
    module: 'purchases',
    items: [
      { id: 'bills', label: L.bills, path: '/purchases', permission: 'purchases.view' },
      { id: 'expenses', label: L.expenses, path: '/expenses', permission: 'expenses.view' },
      { id: 'payouts', label: L.payouts, path: '/supplier-payments', permission: 'supplier_payments.view' },
      { id: 'suppliers', label: L.suppliers, path: '/suppliers', permission: 'suppliers.view' },
      { id: 'purchase-orders', label: L.purchaseOrders, path: '/purchase-orders', permission: 'purchases.view' },
    ],
  },
  {
    kind: 'group',
    id: 'cash',
    label: L.cash,
    module: 'cash',
    items: [
      { id: 'banks', label: L.banks, path: '/banks', permission: 'accounting.view' },
      { id: 'cheques', label: L.cheques, path: '/cheques', permission: 'cheques.view', module: 'cheques' },
    ],
  },
  {
    kind: 'group',
    id: 'inventory',
    label: L.inventory,
    items: [
      { id: 'products', label: L.products, path: '/products', permission: 'products.view' },
      { id: 'stock', label: L.stock, path: '/inventory', permission: 'inventory.view', module: 'inventory' },
      { id: 'warehouses', label: L.warehouses, path: '/warehouses', permission: 'inventory.view', module: 'inventory' },
      {
        id: 'counts',
        label: L.counts,
        path: '/inventory/count',
        permission: 'inventory.view',
        module: 'inventory',
        activePaths: ['/inventory/transfer'],
      },
      { id: 'labels', label: L.labels, path: '/inventory/labels', permission: 'inventory.view', module: 'inventory' },
    ],
  },
  {
    kind: 'group',
    id: 'hr',
    label: L.hr,
    module: 'hr',
    items: [
      { id: 'employees', label: L.employees, path: '/payroll/employees', permission: 'accounting.view' },
      { id: 'payroll', label: L.payroll, path: '/payroll', permission: 'accounting.view' },
    ],
  },
  { kind: 'link', id: 'projects', label: L.projects, path: '/projects', permission: 'projects.view', module: 'projects' },
  { kind: 'link', id: 'reports', label: L.reports, path: '/reports', permission: 'reports.view' },
  { kind: 'separator', id: 'admin', label: L.admin },
  {
    kind: 'group',
    id: 'accounting',
    label: L.accounting,
    module: 'accounting',
    items: [
      { id: 'journal', label: L.journal, path: '/journal', permission: 'reports.view' },
      { id: 'accounts', label: L.accounts, path: '/accounts', permission: 'accounting.view' },
      { id: 'vat', label: L.vat, path: '/vat', permission: 'reports.view' },
      {
        id: 'statements',
        label: L.statements,
        path: '/statements/trial-balance',
        permission: 'reports.view',
        activePaths: ['/statements'],
      },
      { id: 'opening-balances', label: L.openingBalances, path: '/opening-balances', permission: 'accounting.view' },
      { id: 'fiscal-years', label: L.fiscalYears, path: '/fiscal-years', permission: 'reports.view' },
    ],
  },
  { kind: 'link', id: 'settings', label: L.settings, path: '/settings', permission: 'settings.view', activePaths: ['/settings'] },
  { kind: 'link', id: 'help', label: L.help, path: '/support', activePaths: ['/support'] },
];
