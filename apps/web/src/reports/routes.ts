// The report pages, loaded together as one module.
import type { RouteObject } from 'react-router';
import type { ModuleLoader } from '@/core/routing/module-cache';
import { page } from '@/core/routing/route-objects';

export const MODULES = {
  reports: () => import('./groups/reports'),
} satisfies Record<string, ModuleLoader>;

const G = MODULES.reports;

export const COMPANY_ROUTES: RouteObject[] = [
  page('vat', 'VatReportPage', G),
  page('reports', 'ReportsHub', G),
  page('reports/vat', 'VatReportPage', G),
  page('reports/sales', 'SalesReportPage', G),
  page('reports/invoices', 'SalesDocumentsReportPage', G),
  page('reports/pos', 'PosSalesReportPage', G),
  page('reports/without-journal', 'DocumentsWithoutJournalPage', G),
  page('reports/monthly', 'MonthlyIncomePage', G),
  page('reports/analysis', 'AnalysisReportPage', G),
  page('reports/aging', 'AgingReportPage', G),
  page('reports/cash', 'CashFlowPage', G),
  page('reports/comparative', 'ComparativePage', G),
  page('reports/annual-pack', 'AnnualPackPage', G),
  page('reports/daily', 'DailyReportPage', G),
  page('reports/returns', 'ReturnsReportPage', G),
  page('reports/suppliers', 'PayablesAgingPage', G),
  page('reports/cheque-clearings', 'ChequeClearingsPage', G),
  page('reports/statement', 'StatementPage', G),
  page('reports/profit', 'ProfitReportPage', G),
  page('reports/purchases', 'PurchasesReportPage', G),
  page('reports/inventory', 'InventoryReportsPage', G),
];
