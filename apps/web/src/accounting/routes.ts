// The ledger's pages, loaded together as one module.
import type { RouteObject } from 'react-router';
import type { ModuleLoader } from '@/core/routing/module-cache';
import { page, redirect } from '@/core/routing/route-objects';

export const MODULES = {
  accounting: () => import('./groups/accounting'),
} satisfies Record<string, ModuleLoader>;

const G = MODULES.accounting;

export const COMPANY_ROUTES: RouteObject[] = [
  page('accounts', 'AccountsPage', G),
  page('accounts/:id', 'LedgerPage', G, 'accounts'),
  page('journal', 'JournalList', G),
  page('journal/new', 'ManualJournalPage', G),
  page('journal/:id', 'JournalDetailPage', G, 'journal'),
  page('opening-balances', 'OpeningBalancesPage', G),
  page('fiscal-years', 'FiscalYearsPage', G),
  redirect('statements', 'trial-balance'),
  page('statements/:kind', 'StatementsPage', G),
];
