// The buying and paying pages and where they load from: cheques with the
// banks they move through, and suppliers, purchases, payments and expenses.
import type { RouteObject } from 'react-router';
import type { ModuleLoader } from '@/core/routing/module-cache';
import { page, redirect } from '@/core/routing/route-objects';

export const MODULES = {
  cheques: () => import('./groups/cheques'),
  purchasing: () => import('./groups/purchasing'),
} satisfies Record<string, ModuleLoader>;

const C = MODULES.cheques;
const P = MODULES.purchasing;

export const COMPANY_ROUTES: RouteObject[] = [
  page('cheques', 'ChequesList', C),
  page('cheques/new', 'IssueChequePage', C),
  page('cheques/batch', 'ChequeBatchPage', C),
  page('cheques/schedule', 'ChequesSchedulePage', C),
  page('cheques/:id', 'ChequeDetailPage', C, 'cheques'),
  page('banks', 'BanksPage', C),

  page('suppliers', 'SuppliersList', P),
  page('suppliers/new', 'SupplierFormPage', P),
  page('suppliers/:id', 'SupplierDetailPage', P, 'suppliers'),
  page('suppliers/:id/edit', 'SupplierFormPage', P, 'suppliers'),
  page('purchases', 'PurchasesList', P),
  page('purchases/new', 'PurchaseFormPage', P),
  page('purchases/returns/new', 'StandaloneReturnPage', P),
  page('purchases/:id', 'PurchaseDetailPage', P, 'purchases'),
  page('purchases/:id/edit', 'PurchaseEditPage', P, 'purchases'),
  page('purchase-orders', 'PurchaseOrdersList', P),
  page('purchase-orders/new', 'PurchaseOrderFormPage', P),
  page('purchase-orders/:id', 'PurchaseOrderDetailPage', P),
  page('purchase-orders/:id/edit', 'PurchaseOrderFormPage', P),
  page('supplier-payments', 'SupplierPaymentsList', P),
  page('supplier-payments/new', 'SupplierPaymentFormPage', P),
  redirect('supplier-payments/payable', '../supplier-payments/new'),
  page('supplier-payments/:id', 'SupplierPaymentDetailPage', P, 'vouchers'),
  page('expenses', 'ExpensesList', P),
  page('expenses/new', 'ExpenseFormPage', P),
  redirect('expenses/categories', '../settings/expense-categories'),
  page('expenses/:id', 'ExpenseDetailPage', P, 'expenses'),
];
