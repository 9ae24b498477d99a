import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, matchRoutes, RouterProvider, type RouteObject } from 'react-router';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { AuthTestProvider } from '@/core/auth/auth-provider';
import { resetSessionAccount } from '@/core/session/account';
import { ACTIVE_COMPANY_KEY } from '@/core/session/active-company';
import { resetAuthState, setAuthState } from '@/core/session/auth-state';
import type { Me } from '@/core/api/me';
import { apiKeys } from '@/lib/api/query-keys';
import * as accounting from '@/accounting/routes';
import * as dashboard from '@/dashboard/routes';
import * as inventory from '@/inventory/routes';
import * as optional from '@/modules/routes';
import * as pos from '@/pos/routes';
import * as purchasing from '@/purchasing/routes';
import * as reports from '@/reports/routes';
import * as sales from '@/sales/routes';
import * as settings from '@/settings/routes';
import { BACK_LINKS, type BackLinkKey } from '@/core/routing/back-links';
import { resetModuleCache, type ModuleLoader } from '@/core/routing/module-cache';
import { pageSpecOf } from '@/core/routing/page-element';
import { MODULES } from './modules';
import { APP_ROUTES, COMPANY_ROUTES } from './routes';

const COMPANY = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';
const OTHER = '9d3c1b2a-4e5f-4a6b-8c7d-1e2f3a4b5c6d';
const RECORD = 'A1B2C3D4-E5F6-4789-8ABC-DEF012345678';

// The company routes as the product defines them: path, page, group, back link.
const COMPANY_TABLE = `
dashboard                     Dashboard                 own
invoices                      InvoicesList              own
invoices/new                  InvoiceFormPage           sales
invoices/:id                  InvoiceDetail             own          invoices
invoices/:id/edit             InvoiceFormPage           sales        invoices
invoices/:id/credit-note      CreditNoteFormPage        sales        invoices
credit-notes                  CreditNotesList           sales
credit-notes/jofotara         JoFotaraCreditNotePage    sales
subscriptions                 SubscriptionsPage         sales
quotes                        QuotesList                sales
quotes/new                    QuoteFormPage             sales
quotes/:id                    QuoteDetailPage           sales
quotes/:id/edit               QuoteFormPage             sales
receipts                      ReceiptsList              sales
receipts/new                  ReceivePaymentPage        sales
receipts/:id                  ReceiptDetailPage         sales        receipts
receipts/:id/edit             ReceiptEditPage           sales        receipts
customers                     CustomersList             own
customers/new                 CustomerFormPage          sales
customers/:id                 CustomerDetailPage        sales        customers
customers/:id/edit            CustomerFormPage          sales        customers
cheques                       ChequesList               cheques
cheques/new                   IssueChequePage           cheques
cheques/batch                 ChequeBatchPage           cheques
cheques/schedule              ChequesSchedulePage       cheques
cheques/:id                   ChequeDetailPage          cheques      cheques
banks                         BanksPage                 cheques
pos                           CashierPage               pos
pos/sessions                  PosSessionsList           pos
pos/sessions/:id              PosSessionPage            pos          sessions
pos/batch                     PosBatchPage              pos
pos/transactions              PosTransactionsList       pos
pos/transactions/:id          PosTransactionDetailPage  pos          pos
pos/transactions/:id/refund   PosRefundPage             pos          pos
suppliers                     SuppliersList             purchasing
suppliers/new                 SupplierFormPage          purchasing
suppliers/:id                 SupplierDetailPage        purchasing   suppliers
suppliers/:id/edit            SupplierFormPage          purchasing   suppliers
purchases                     PurchasesList             purchasing
purchases/new                 PurchaseFormPage          purchasing
purchases/returns/new         StandaloneReturnPage      purchasing
purchases/:id                 PurchaseDetailPage        purchasing   purchases
purchases/:id/edit            PurchaseEditPage          purchasing   purchases
purchase-orders               PurchaseOrdersList        purchasing
purchase-orders/new           PurchaseOrderFormPage     purchasing
purchase-orders/:id           PurchaseOrderDetailPage   purchasing
purchase-orders/:id/edit      PurchaseOrderFormPage     purchasing
supplier-payments             SupplierPaymentsList      purchasing
supplier-payments/new         SupplierPaymentFormPage   purchasing
supplier-payments/:id         SupplierPaymentDetailPage purchasing   vouchers
expenses                      ExpensesList              purchasing
expenses/new                  ExpenseFormPage           purchasing
expenses/:id                  ExpenseDetailPage         purchasing   expenses
products                      ProductsList              own
products/new                  ProductFormPage           products
products/:id                  ProductFormPage           products
inventory                     InventoryPage             products
inventory/transfer            StockTransferPage         products
inventory/count               StockCountPage            products
inventory/labels              LabelsPage                products
warehouses                    WarehousesPage            products
accounts                      AccountsPage              accounting
accounts/:id                  LedgerPage                accounting   accounts
journal                       JournalList               accounting
journal/new                   ManualJournalPage         accounting
journal/:id                   JournalDetailPage         accounting   journal
opening-balances              OpeningBalancesPage       accounting
fiscal-years                  FiscalYearsPage           accounting
statements/:kind              StatementsPage            accounting
vat                           VatReportPage             reports
reports                       ReportsHub                reports
reports/vat                   VatReportPage             reports
reports/sales                 SalesReportPage           reports
reports/invoices              SalesDocumentsReportPage  reports
reports/pos                   PosSalesReportPage        reports
reports/without-journal       DocumentsWithoutJournalPage reports
reports/monthly               MonthlyIncomePage         reports
reports/analysis              AnalysisReportPage        reports
reports/aging                 AgingReportPage           reports
reports/cash                  CashFlowPage              reports
reports/comparative           ComparativePage           reports
reports/annual-pack           AnnualPackPage            reports
reports/daily                 DailyReportPage           reports
reports/returns               ReturnsReportPage         reports
reports/suppliers             PayablesAgingPage         reports
reports/cheque-clearings      ChequeClearingsPage       reports
reports/statement             StatementPage             reports
reports/profit                ProfitReportPage          reports
reports/purchases             PurchasesReportPage       reports
reports/inventory             InventoryReportsPage      reports
payroll                       PayrollPage               misc
payroll/employees             EmployeesPage             misc
payroll/employees/:id         EmployeeDetailPage        misc
projects                      ProjectsPage              misc
projects/:id                  ProjectDetailPage         misc
appointments                  AppointmentsPage          misc
account                       AccountPage               own
help/new-system               NewSystemHelp             newSystemHelp
support                       SupportPage               misc
support/new                   SupportPage               misc
support/:id                   SupportTicketPage         misc
settings/:section             SettingsPage              settings
soon/:id                      ComingSoon                placeholder
*                             NotFound                  placeholder
`;

// Redirects: where a visit lands (company-relative).
const REDIRECTS: [string, string][] = [
  ['', '/dashboard'],
  ['/', '/dashboard'],
  ['/switch', '/dashboard'],
  ['/supplier-payments/payable', '/supplier-payments/new'],
  ['/expenses/categories', '/settings/expense-categories'],
  ['/statements', '/statements/trial-balance'],
  ['/settings', '/settings/company'],
];

interface Row {
  path: string;
  page: string;
  group: string;
  back?: BackLinkKey;
}

const ROWS: Row[] = COMPANY_TABLE.trim()
  .split('\n')
  .map((line) => {
    const [path, page, group, back] = line.trim().split(/\s+/) as [string, string, string, BackLinkKey?];
    return { path, page, group, back };
  });

// The modules of the table's group column, and of the pages that load alone.
const GROUPS: Record<string, ModuleLoader> = {
  sales: sales.MODULES.sales,
  cheques: purchasing.MODULES.cheques,
  pos: pos.MODULES.pos,
  purchasing: purchasing.MODULES.purchasing,
  products: inventory.MODULES.products,
  accounting: accounting.MODULES.accounting,
  reports: reports.MODULES.reports,
  settings: settings.MODULES.settings,
  misc: optional.MODULES.misc,
  newSystemHelp: MODULES.newSystemHelp,
  placeholder: MODULES.placeholder,
};
const OWN: Record<string, ModuleLoader> = {
  Dashboard: dashboard.MODULES.Dashboard,
  InvoicesList: sales.MODULES.InvoicesList,
  InvoiceDetail: sales.MODULES.InvoiceDetail,
  CustomersList: sales.MODULES.CustomersList,
  ProductsList: inventory.MODULES.ProductsList,
  AccountPage: MODULES.AccountPage,
};

function loaderOf(row: Row): ModuleLoader {
  const loader = row.group === 'own' ? OWN[row.page] : GROUPS[row.group];
  if (!loader) throw new Error(`no module for ${row.group} ${row.page}`);
  return loader;
}

/** A concrete URL for a route pattern, with `id` for `:id`. */
function concrete(path: string, id: string): string {
  return path.replace(':id', id).replace(':kind', 'trial-balance').replace(':section', 'company').replace('*', 'no/such/page');
}

function deepest(url: string, routes: RouteObject[] = APP_ROUTES) {
  const matches = matchRoutes(routes, url);
  return matches?.[matches.length - 1]?.route;
}

let queryClient: QueryClient;

/** Signed in, with an account (fresh in the cache, so nothing is fetched) whose companies are all on this system. */
function signedIn(companies: string[] = [COMPANY, OTHER]) {
  setAuthState({ status: 'signed_in', userId: 'u1' });
  const me: Me = {
    user: { email: 'owner@example.test' },
    companies: companies.map((id) => ({ id, name: id, role: 'owner', v2: { enabled: true, can_switch: false } })),
  };
  queryClient.setQueryData(apiKeys.me, me);
}

const AUTH = { status: 'signed_in', user: null, signIn: async () => {}, signOut: async () => {} } as const;

function visit(url: string) {
  const router = createMemoryRouter(APP_ROUTES, { initialEntries: [url] });
  render(
    <QueryClientProvider client={queryClient}>
      <AuthTestProvider value={AUTH}>
        <RouterProvider router={router} />
      </AuthTestProvider>
    </QueryClientProvider>,
  );
  const where = () => router.state.location.pathname + router.state.location.search;
  return { router, where };
}

beforeEach(() => {
  queryClient = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  resetAuthState();
  resetSessionAccount();
  resetModuleCache();
  localStorage.clear();
});

afterEach(() => {
  cleanup();
});

describe('company route table', () => {
  it.each(ROWS.map((row) => [row.path, row] as const))('%s resolves to its page', (_path, row) => {
    const route = deepest(`/c/${COMPANY}/${concrete(row.path, RECORD)}`);
    const wanted = pageSpecOf(route?.element);
    expect(wanted?.name).toBe(row.page);
    expect(wanted?.loader).toBe(loaderOf(row));
    expect(wanted?.back).toEqual(row.back ? BACK_LINKS[row.back] : undefined);
  });

  it('holds no page beyond the table', () => {
    const pages = COMPANY_ROUTES.filter((r) => pageSpecOf(r.element)).map((r) => r.path);
    expect(pages.sort()).toEqual(ROWS.map((r) => r.path).sort());
  });

  it('finds every page under its export name in its module', async () => {
    const wanted = new Map<ModuleLoader, Set<string>>();
    for (const row of ROWS) {
      const names = wanted.get(loaderOf(row)) ?? new Set<string>();
      names.add(row.page);
      wanted.set(loaderOf(row), names);
    }
    for (const [loader, names] of wanted) {
      const mod = await loader();
      for (const name of names) expect(typeof mod[name], name).toBe('function');
    }
  });

  it.each(REDIRECTS)('%j lands on %j', async (from, to) => {
    signedIn();
    const { where } = visit(`/c/${COMPANY}${from}`);
    await waitFor(() => expect(where()).toBe(`/c/${COMPANY}${to}`));
  });

  it('renders a page in the shell once its module arrives', async () => {
    signedIn();
    visit(`/c/${COMPANY}/invoices/new`);
    const page = await screen.findByText((_, el) => el?.getAttribute('data-page') === 'InvoiceFormPage');
    expect(page.closest('[data-page="AppShell"]')).not.toBeNull();
    expect(localStorage.getItem(ACTIVE_COMPANY_KEY)).toBe(COMPANY);
  });

  it('shows NotFound with a link home inside the company', async () => {
    signedIn();
    visit(`/c/${COMPANY}/no/such/page`);
    expect(await screen.findByRole('heading', { name: 'الصفحة غير موجودة' })).toBeTruthy();
    const home = screen.getByRole('link', { name: 'العودة للرئيسية' });
    expect(home.getAttribute('href')).toBe(`/c/${COMPANY}/dashboard`);
  });
});

describe('detail pages with a malformed id', () => {
  const detail = ROWS.filter((row) => row.back);

  it.each(detail.flatMap((row) => ['123', 'not-a-uuid', `${RECORD}x`].map((id) => [row.path, id, row] as const)))(
    '%s with id %j shows the back link',
    async (_path, id, row) => {
      signedIn();
      visit(`/c/${COMPANY}/${concrete(row.path, id)}`);
      expect(await screen.findByRole('heading', { name: 'المستند غير موجود' })).toBeTruthy();
      const back = BACK_LINKS[row.back!];
      const link = screen.getByRole('link', { name: back.label });
      expect(link.getAttribute('href')).toBe(`/c/${COMPANY}${back.path}`);
      // The page itself (and so any request of it) never starts.
      expect(document.querySelector(`[data-page="${row.page}"]`)).toBeNull();
    },
  );

  it('takes an upper-case id as a UUID', async () => {
    signedIn();
    visit(`/c/${COMPANY}/invoices/${RECORD}`);
    expect(await screen.findByText((_, el) => el?.getAttribute('data-page') === 'InvoiceDetail')).toBeTruthy();
  });
});

describe('top-level routes', () => {
  it.each([
    ['/register', 'RegisterPage'],
    ['/invite', 'InvitePage'],
    ['/forgot-password', 'ForgotPasswordPage'],
    ['/view/invoice/tok123', 'PublicInvoicePage'],
    ['/view/quote/tok123', 'PublicQuotePage'],
    ['/auth/handoff', 'HandoffPage'],
    ['/auth/handoff/begin', 'HandoffBeginPage'],
    ['/auth/handoff/to-live', 'HandoffToLivePage'],
    ['/signin', 'SignIn'],
    ['/c/acme', 'CompanyProfilePage'],
    ['/c/acme/', 'CompanyProfilePage'],
  ])('%s shows %s without signing in', async (url, page) => {
    setAuthState({ status: 'signed_out' });
    visit(url);
    expect(await screen.findByText((_, el) => el?.getAttribute('data-page') === page)).toBeTruthy();
  });
});

describe('sign-in guard', () => {
  it('shows the splash while the session is loading', () => {
    visit(`/c/${COMPANY}/invoices`);
    expect(screen.getByRole('img', { name: 'قلمور' })).toBeTruthy();
    expect(document.querySelector('[aria-busy="true"]')).not.toBeNull();
  });

  it.each([[`/c/${COMPANY}/invoices?status=draft`], [`/c/${COMPANY}`], ['/invoices?q=a%26b'], ['/']])(
    'sends a signed-out visit to %s to sign in, keeping it as next',
    async (url) => {
      setAuthState({ status: 'signed_out' });
      const { router } = visit(url);
      await waitFor(() => expect(router.state.location.pathname).toBe('/signin'));
      expect(new URLSearchParams(router.state.location.search).get('next')).toBe(url);
      expect(await screen.findByText((_, el) => el?.getAttribute('data-page') === 'SignIn')).toBeTruthy();
    },
  );

  it('follows the session: signing out later also lands on sign-in', async () => {
    signedIn();
    const { router } = visit(`/c/${COMPANY}/pos`);
    await screen.findByText((_, el) => el?.getAttribute('data-page') === 'CashierPage');
    act(() => setAuthState({ status: 'signed_out' }));
    await waitFor(() => expect(router.state.location.pathname).toBe('/signin'));
    expect(new URLSearchParams(router.state.location.search).get('next')).toBe(`/c/${COMPANY}/pos`);
  });

  it('shows FinishSetup to an account without companies', async () => {
    signedIn([]);
    visit(`/c/${COMPANY}/dashboard`);
    expect(await screen.findByText((_, el) => el?.getAttribute('data-page') === 'FinishSetup')).toBeTruthy();
  });
});

describe('sign-in gate', () => {
  it.each<[string, string]>([
    [`/signin?next=${encodeURIComponent(`/c/${COMPANY}/invoices?status=draft`)}`, `/c/${COMPANY}/invoices?status=draft`],
    // written unescaped, the "?" and "=" still belong to the value
    [`/signin?next=/c/${COMPANY}/invoices?status=draft`, `/c/${COMPANY}/invoices?status=draft`],
    ['/signin?next=%2F%2Fexample', `/c/${COMPANY}/dashboard`],
    ['/signin?next=/%252F%252Fx', `/c/${COMPANY}/dashboard`],
    ['/signin?next=https%3A%2F%2Fexample.com', `/c/${COMPANY}/dashboard`],
    ['/signin', `/c/${COMPANY}/dashboard`],
  ])('%s lands on %s once signed in', async (url, want) => {
    signedIn();
    const { where } = visit(url);
    await waitFor(() => expect(where()).toBe(want));
  });
});

describe('catch-all and company guard', () => {
  it.each([
    ['/invoices?status=draft', `/c/${OTHER}/invoices?status=draft`],
    ['/', `/c/${OTHER}/dashboard`],
    ['/settings/device', `/c/${OTHER}/settings/device`],
  ])('takes %s into the remembered company', async (url, want) => {
    localStorage.setItem(ACTIVE_COMPANY_KEY, OTHER);
    signedIn();
    const { where } = visit(url);
    await waitFor(() => expect(where()).toBe(want));
  });

  it('uses the first company when the remembered one is not the account’s', async () => {
    localStorage.setItem(ACTIVE_COMPANY_KEY, 'gone');
    signedIn();
    const { where } = visit('/invoices');
    await waitFor(() => expect(where()).toBe(`/c/${COMPANY}/invoices`));
  });

  it('swaps an unknown company for the active company’s dashboard', async () => {
    localStorage.setItem(ACTIVE_COMPANY_KEY, OTHER);
    signedIn();
    const { where } = visit(`/c/${RECORD}/invoices?status=draft`);
    await waitFor(() => expect(where()).toBe(`/c/${OTHER}/dashboard`));
  });
});
