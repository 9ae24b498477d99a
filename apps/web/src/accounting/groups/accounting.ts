// The ledger: accounts, journals, opening balances, fiscal years and statements. Loaded together as one module.
export { AccountsPage } from '@/accounting/pages/accounts-page';
export { LedgerPage } from '@/accounting/pages/ledger-page';
export { JournalList } from '@/accounting/pages/journal-list';
export { ManualJournalPage } from '@/accounting/pages/manual-journal-page';
export { JournalDetailPage } from '@/accounting/pages/journal-detail-page';
export { OpeningBalancesPage } from '@/accounting/pages/opening-balances-page';
export { FiscalYearsPage } from '@/accounting/pages/fiscal-years-page';
export { StatementsPage } from '@/accounting/pages/statements-page';
