// Where every page comes from. Pages of one group arrive in one module; the
// pages marked as their own module, and the stand-alone elements, load alone.
// Each loader is one fixed function, so "started already" is known per module.
import type { ModuleLoader } from './module-cache';

export const MODULE_GROUPS = {
  sales: () => import('./groups/sales'),
  cheques: () => import('./groups/cheques'),
  pos: () => import('./groups/pos'),
  purchasing: () => import('./groups/purchasing'),
  products: () => import('./groups/products'),
  accounting: () => import('./groups/accounting'),
  reports: () => import('./groups/reports'),
  settings: () => import('./groups/settings'),
  misc: () => import('./groups/misc'),
  newSystemHelp: () => import('./groups/new-system-help'),
  placeholder: () => import('./groups/placeholder'),
} satisfies Record<string, ModuleLoader>;

/** Company pages that load alone. */
export const OWN_MODULES = {
  Dashboard: () => import('@/core/dashboard/pages/dashboard'),
  InvoicesList: () => import('@/sales/pages/invoices-list'),
  InvoiceDetail: () => import('@/sales/pages/invoice-detail'),
  CustomersList: () => import('@/sales/pages/customers-list'),
  ProductsList: () => import('@/inventory/pages/products-list'),
  AccountPage: () => import('@/core/account/pages/account-page'),
} satisfies Record<string, ModuleLoader>;

/** Elements outside the company routes, each loaded alone (one module per line). */
export const STAND_ALONE = {
  signIn: () => import('@/core/auth/pages/sign-in'),
  appShell: () => import('@/core/shell/app-shell'),
  publicDocuments: () => import('./groups/public-documents'),
  companyProfile: () => import('@/modules/pages/company-profile-page'),
  onboarding: () => import('./groups/onboarding'),
  forgotPassword: () => import('@/core/account/pages/forgot-password-page'),
  handoff: () => import('@/core/auth/pages/handoff-page'),
  handoffBegin: () => import('@/core/auth/pages/handoff-begin-page'),
  handoffToLive: () => import('@/core/auth/pages/handoff-to-live-page'),
} satisfies Record<string, ModuleLoader>;
