// The sales pages and where they load from. Each loader is one fixed
// function, so "started already" is known per module; the pages of a group
// arrive in one module, the busiest pages alone.
import type { RouteObject } from 'react-router';
import type { ModuleLoader } from '@/core/routing/module-cache';
import { page, standAlone } from '@/core/routing/route-objects';

export const MODULES = {
  sales: () => import('./groups/sales'),
  InvoicesList: () => import('./pages/invoices-list'),
  InvoiceDetail: () => import('./pages/invoice-detail'),
  CustomersList: () => import('./pages/customers-list'),
} satisfies Record<string, ModuleLoader>;

/** Pages outside the company routes. */
export const STAND_ALONE = {
  publicDocuments: () => import('./groups/public-documents'),
} satisfies Record<string, ModuleLoader>;

const G = MODULES.sales;

export const COMPANY_ROUTES: RouteObject[] = [
  page('invoices', 'InvoicesList', MODULES.InvoicesList),
  page('invoices/new', 'InvoiceFormPage', G),
  page('invoices/:id', 'InvoiceDetail', MODULES.InvoiceDetail, 'invoices'),
  page('invoices/:id/edit', 'InvoiceFormPage', G, 'invoices'),
  page('invoices/:id/credit-note', 'CreditNoteFormPage', G, 'invoices'),
  page('credit-notes', 'CreditNotesList', G),
  page('credit-notes/jofotara', 'JoFotaraCreditNotePage', G),
  page('subscriptions', 'SubscriptionsPage', G),
  page('quotes', 'QuotesList', G),
  page('quotes/new', 'QuoteFormPage', G),
  page('quotes/:id', 'QuoteDetailPage', G),
  page('quotes/:id/edit', 'QuoteFormPage', G),
  page('receipts', 'ReceiptsList', G),
  page('receipts/new', 'ReceivePaymentPage', G),
  page('receipts/:id', 'ReceiptDetailPage', G, 'receipts'),
  page('receipts/:id/edit', 'ReceiptEditPage', G, 'receipts'),
  page('customers', 'CustomersList', MODULES.CustomersList),
  page('customers/new', 'CustomerFormPage', G),
  page('customers/:id', 'CustomerDetailPage', G, 'customers'),
  page('customers/:id/edit', 'CustomerFormPage', G, 'customers'),
];

/** Invoices and quotes opened from a shared link, without signing in. */
export const PUBLIC_ROUTES: RouteObject[] = [
  standAlone('/view/invoice/:token', STAND_ALONE.publicDocuments, 'PublicInvoicePage'),
  standAlone('/view/quote/:token', STAND_ALONE.publicDocuments, 'PublicQuotePage'),
];
