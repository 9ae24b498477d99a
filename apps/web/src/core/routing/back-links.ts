// Where a detail page sends the user back to: shown when its id is malformed,
// and by the page itself when the record is missing. Paths are company-relative.
import * as s from './strings';

export interface BackLink {
  readonly path: string;
  readonly label: string;
}

export const BACK_LINKS = {
  invoices: { path: '/invoices', label: s.BACK_ALL_INVOICES_AR },
  receipts: { path: '/receipts', label: s.BACK_ALL_RECEIPTS_AR },
  expenses: { path: '/expenses', label: s.BACK_ALL_EXPENSES_AR },
  purchases: { path: '/purchases', label: s.BACK_ALL_PURCHASES_AR },
  vouchers: { path: '/supplier-payments', label: s.BACK_ALL_VOUCHERS_AR },
  cheques: { path: '/cheques', label: s.BACK_ALL_CHEQUES_AR },
  customers: { path: '/customers', label: s.BACK_ALL_CUSTOMERS_AR },
  suppliers: { path: '/suppliers', label: s.BACK_ALL_SUPPLIERS_AR },
  pos: { path: '/pos/transactions', label: s.BACK_ALL_POS_AR },
  sessions: { path: '/pos/sessions', label: s.BACK_ALL_SESSIONS_AR },
  journal: { path: '/journal', label: s.BACK_ALL_JOURNAL_AR },
  accounts: { path: '/accounts', label: s.BACK_ALL_ACCOUNTS_AR },
} as const satisfies Record<string, BackLink>;

export type BackLinkKey = keyof typeof BACK_LINKS;
