// The complete route table. Company routes are relative to `/c/:companyId`;
// detail pages whose `:id` is a record id carry the back link shown when the
// id is malformed.
import type { ReactElement } from 'react';
import { Navigate, type RouteObject } from 'react-router';
import { Splash } from '@/core/pages/splash';
import { ActiveCompanyRedirect } from './active-company-redirect';
import { BACK_LINKS, type BackLinkKey } from './back-links';
import { CompanyGuard } from './company-guard';
import { withLoader } from './element-loaders';
import type { ModuleLoader } from './module-cache';
import { MODULE_GROUPS as G, OWN_MODULES as OWN, STAND_ALONE } from './modules';
import { LazyExport, pageElement } from './page-element';
import { SignInGate } from './sign-in-gate';
import { SignInGuard } from './sign-in-guard';

function page(path: string, name: string, loader: ModuleLoader, back?: BackLinkKey): RouteObject {
  return { path, element: pageElement({ loader, name, back: back ? BACK_LINKS[back] : undefined }) };
}

function own(path: string, name: keyof typeof OWN, back?: BackLinkKey): RouteObject {
  return page(path, name, OWN[name], back);
}

/** A redirect that replaces the history entry; `to` is relative to the route. */
function redirect(path: string | undefined, to: string): RouteObject {
  const element = <Navigate replace to={to} />;
  return path === undefined ? { index: true, element } : { path, element };
}

function standAlone(path: string, loader: ModuleLoader, name: string): RouteObject {
  const element: ReactElement = <LazyExport loader={loader} name={name} fallback={<Splash />} />;
  return { path, element: withLoader(element, loader) };
}

export const COMPANY_ROUTES: RouteObject[] = [
  redirect(undefined, 'dashboard'),
  own('dashboard', 'Dashboard'),
  redirect('switch', '../dashboard'),

  own('invoices', 'InvoicesList'),
  page('invoices/new', 'InvoiceFormPage', G.sales),
  own('invoices/:id', 'InvoiceDetail', 'invoices'),
  page('invoices/:id/edit', 'InvoiceFormPage', G.sales, 'invoices'),
  page('invoices/:id/credit-note', 'CreditNoteFormPage', G.sales, 'invoices'),
  page('credit-notes', 'CreditNotesList', G.sales),
  page('credit-notes/jofotara', 'JoFotaraCreditNotePage', G.sales),
  page('subscriptions', 'SubscriptionsPage', G.sales),
  page('quotes', 'QuotesList', G.sales),
  page('quotes/new', 'QuoteFormPage', G.sales),
  page('quotes/:id', 'QuoteDetailPage', G.sales),
  page('quotes/:id/edit', 'QuoteFormPage', G.sales),
  page('receipts', 'ReceiptsList', G.sales),
  page('receipts/new', 'ReceivePaymentPage', G.sales),
  page('receipts/:id', 'ReceiptDetailPage', G.sales, 'receipts'),
  page('receipts/:id/edit', 'ReceiptEditPage', G.sales, 'receipts'),
  own('customers', 'CustomersList'),
  page('customers/new', 'CustomerFormPage', G.sales),
  page('customers/:id', 'CustomerDetailPage', G.sales, 'customers'),
  page('customers/:id/edit', 'CustomerFormPage', G.sales, 'customers'),

  page('cheques', 'ChequesList', G.cheques),
  page('cheques/new', 'IssueChequePage', G.cheques),
  page('cheques/batch', 'ChequeBatchPage', G.cheques),
  page('cheques/schedule', 'ChequesSchedulePage', G.cheques),
  page('cheques/:id', 'ChequeDetailPage', G.cheques, 'cheques'),
  page('banks', 'BanksPage', G.cheques),

  page('pos', 'CashierPage', G.pos),
  page('pos/sessions', 'PosSessionsList', G.pos),
  page('pos/sessions/:id', 'PosSessionPage', G.pos, 'sessions'),
  page('pos/batch', 'PosBatchPage', G.pos),
  page('pos/transactions', 'PosTransactionsList', G.pos),
  page('pos/transactions/:id', 'PosTransactionDetailPage', G.pos, 'pos'),
  page('pos/transactions/:id/refund', 'PosRefundPage', G.pos, 'pos'),

  page('suppliers', 'SuppliersList', G.purchasing),
  page('suppliers/new', 'SupplierFormPage', G.purchasing),
  page('suppliers/:id', 'SupplierDetailPage', G.purchasing, 'suppliers'),
  page('suppliers/:id/edit', 'SupplierFormPage', G.purchasing, 'suppliers'),
  page('purchases', 'PurchasesList', G.purchasing),
  page('purchases/new', 'PurchaseFormPage', G.purchasing),
  page('purchases/returns/new', 'StandaloneReturnPage', G.purchasing),
  page('purchases/:id', 'PurchaseDetailPage', G.purchasing, 'purchases'),
  page('purchases/:id/edit', 'PurchaseEditPage', G.purchasing, 'purchases'),
  page('purchase-orders', 'PurchaseOrdersList', G.purchasing),
  page('purchase-orders/new', 'PurchaseOrderFormPage', G.purchasing),
  page('purchase-orders/:id', 'PurchaseOrderDetailPage', G.purchasing),
  page('purchase-orders/:id/edit', 'PurchaseOrderFormPage', G.purchasing),
  page('supplier-payments', 'SupplierPaymentsList', G.purchasing),
  page('supplier-payments/new', 'SupplierPaymentFormPage', G.purchasing),
  redirect('supplier-payments/payable', '../supplier-payments/new'),
  page('supplier-payments/:id', 'SupplierPaymentDetailPage', G.purchasing, 'vouchers'),
  page('expenses', 'ExpensesList', G.purchasing),
  page('expenses/new', 'ExpenseFormPage', G.purchasing),
  redirect('expenses/categories', '../settings/expense-categories'),
  page('expenses/:id', 'ExpenseDetailPage', G.purchasing, 'expenses'),

  own('products', 'ProductsList'),
  page('products/new', 'ProductFormPage', G.products),
  page('products/:id', 'ProductFormPage', G.products),
  page('inventory', 'InventoryPage', G.products),
  page('inventory/transfer', 'StockTransferPage', G.products),
  page('inventory/count', 'StockCountPage', G.products),
  page('inventory/labels', 'LabelsPage', G.products),
  page('warehouses', 'WarehousesPage', G.products),

  page('accounts', 'AccountsPage', G.accounting),
  page('accounts/:id', 'LedgerPage', G.accounting, 'accounts'),
  page('journal', 'JournalList', G.accounting),
  page('journal/new', 'ManualJournalPage', G.accounting),
  page('journal/:id', 'JournalDetailPage', G.accounting, 'journal'),
  page('opening-balances', 'OpeningBalancesPage', G.accounting),
  page('fiscal-years', 'FiscalYearsPage', G.accounting),
  redirect('statements', 'trial-balance'),
  page('statements/:kind', 'StatementsPage', G.accounting),

  page('vat', 'VatReportPage', G.reports),
  page('reports', 'ReportsHub', G.reports),
  page('reports/vat', 'VatReportPage', G.reports),
  page('reports/sales', 'SalesReportPage', G.reports),
  page('reports/invoices', 'SalesDocumentsReportPage', G.reports),
  page('reports/pos', 'PosSalesReportPage', G.reports),
  page('reports/without-journal', 'DocumentsWithoutJournalPage', G.reports),
  page('reports/monthly', 'MonthlyIncomePage', G.reports),
  page('reports/analysis', 'AnalysisReportPage', G.reports),
  page('reports/aging', 'AgingReportPage', G.reports),
  page('reports/cash', 'CashFlowPage', G.reports),
  page('reports/comparative', 'ComparativePage', G.reports),
  page('reports/annual-pack', 'AnnualPackPage', G.reports),
  page('reports/daily', 'DailyReportPage', G.reports),
  page('reports/returns', 'ReturnsReportPage', G.reports),
  page('reports/suppliers', 'PayablesAgingPage', G.reports),
  page('reports/cheque-clearings', 'ChequeClearingsPage', G.reports),
  page('reports/statement', 'StatementPage', G.reports),
  page('reports/profit', 'ProfitReportPage', G.reports),
  page('reports/purchases', 'PurchasesReportPage', G.reports),
  page('reports/inventory', 'InventoryReportsPage', G.reports),

  page('payroll', 'PayrollPage', G.misc),
  page('payroll/employees', 'EmployeesPage', G.misc),
  page('payroll/employees/:id', 'EmployeeDetailPage', G.misc),
  page('projects', 'ProjectsPage', G.misc),
  page('projects/:id', 'ProjectDetailPage', G.misc),
  page('appointments', 'AppointmentsPage', G.misc),
  own('account', 'AccountPage'),
  page('help/new-system', 'NewSystemHelp', G.newSystemHelp),
  page('support', 'SupportPage', G.misc),
  page('support/new', 'SupportPage', G.misc),
  page('support/:id', 'SupportTicketPage', G.misc),
  redirect('settings', 'company'),
  page('settings/:section', 'SettingsPage', G.settings),
  page('soon/:id', 'ComingSoon', G.placeholder),
  page('*', 'NotFound', G.placeholder),
];

export const APP_ROUTES: RouteObject[] = [
  { path: '/signin', element: withLoader(<SignInGate />, STAND_ALONE.signIn) },
  standAlone('/register', STAND_ALONE.onboarding, 'RegisterPage'),
  standAlone('/invite', STAND_ALONE.onboarding, 'InvitePage'),
  standAlone('/forgot-password', STAND_ALONE.forgotPassword, 'ForgotPasswordPage'),
  standAlone('/view/invoice/:token', STAND_ALONE.publicDocuments, 'PublicInvoicePage'),
  standAlone('/view/quote/:token', STAND_ALONE.publicDocuments, 'PublicQuotePage'),
  standAlone('/auth/handoff', STAND_ALONE.handoff, 'HandoffPage'),
  standAlone('/auth/handoff/begin', STAND_ALONE.handoffBegin, 'HandoffBeginPage'),
  standAlone('/auth/handoff/to-live', STAND_ALONE.handoffToLive, 'HandoffToLivePage'),
  {
    element: <SignInGuard />,
    children: [
      {
        path: 'c/:companyId',
        element: withLoader(<CompanyGuard />, STAND_ALONE.appShell),
        children: COMPANY_ROUTES,
      },
      { path: '*', element: <ActiveCompanyRedirect /> },
    ],
  },
];
