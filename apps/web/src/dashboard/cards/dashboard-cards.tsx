// Every card of the dashboard in its grid; a card is there only when the
// answer holds its figures.
import {
  attentionItems,
  bestSellers,
  collectionDays,
  figure,
  invoiceCounts,
  recentDocuments,
  salesAgainstCollections,
  setupProgress,
  weekAppointments,
} from '../logic/card-data';
import type { DashboardView } from '../logic/merge';
import { isDashboardRange, rangeLabel, type DashboardRange } from '../logic/ranges';
import { ATTENTION_AR } from '../strings';
import { AgingCard } from './aging-card';
import { AttentionCard } from './attention-card';
import { EInvoicingCard } from './einvoicing-card';
import { CashCard, ChequesDueCard, PayablesCard, ReceivablesCard, SalesCard } from './figure-cards';
import { InvoiceCountsCard } from './invoice-counts-card';
import { AppointmentsCard, BestSellersCard, LowStockCard, RecentDocumentsCard, TopDebtorsCard } from './list-cards';
import { SalesCollectionsCard } from './sales-collections-card';
import { SetupCard } from './setup-card';

export interface DashboardCardsProps {
  view: DashboardView;
  /** The period asked for; the answer's own range names the figures shown. */
  range: DashboardRange;
  can: (permission: string) => boolean;
  setupHidden: boolean;
  onHideSetup: () => void;
}

// Cards fill their cell so that a row of them lines up.
const CELL = '[&>*]:h-full';
const WIDE = `${CELL} md:col-span-2 xl:col-span-3`;
const DOUBLE = `${CELL} md:col-span-2`;

export function DashboardCards({ view, range, can, setupHidden, onHideSetup }: DashboardCardsProps) {
  const shownRange = isDashboardRange(view.range) ? view.range : range;
  const setup = setupHidden ? undefined : setupProgress(view);
  const attention = attentionItems(view, ATTENTION_AR.open);
  const chequesDue = figure(view, 'cheques_due');
  const payables = figure(view, 'payables');
  const sales = figure(view, 'sales');
  const against = salesAgainstCollections(view);
  const sellers = bestSellers(view);
  const appointments = weekAppointments(view);
  const recent = recentDocuments(view);
  const counts = invoiceCounts(view);
  const link = (path: string, permission: string) => (can(permission) ? path : undefined);

  return (
    <div className="grid grid-cols-1 gap-4 md:grid-cols-2 xl:grid-cols-3" data-dashboard-cards="">
      {setup ? (
        <div className={WIDE} data-card="setup">
          <SetupCard setup={setup} onHide={onHideSetup} />
        </div>
      ) : null}
      {attention ? (
        <div className={WIDE} data-card="attention">
          <AttentionCard items={attention} />
        </div>
      ) : null}
      {view.cash ? (
        <div className={CELL} data-card="cash">
          <CashCard total={view.cash.total} href={link('/banks', 'accounting.view')} />
        </div>
      ) : null}
      {chequesDue ? (
        <div className={CELL} data-card="cheques-due">
          <ChequesDueCard total={chequesDue.total} count={chequesDue.count} href={link('/cheques', 'cheques.view')} />
        </div>
      ) : null}
      {view.receivables ? (
        <div className={CELL} data-card="receivables">
          <ReceivablesCard total={view.receivables.total} overdue={view.receivables.overdue} href={link('/invoices', 'invoices.view')} />
        </div>
      ) : null}
      {payables ? (
        <div className={CELL} data-card="payables">
          <PayablesCard total={payables.total} overdue={payables.overdue} href={link('/purchases', 'purchases.view')} />
        </div>
      ) : null}
      {sales ? (
        <div className={CELL} data-card="sales">
          <SalesCard total={sales.total} periodLabel={rangeLabel(shownRange)} href={link('/invoices', 'invoices.view')} />
        </div>
      ) : null}
      {counts ? (
        <div className={CELL} data-card="invoice-counts">
          <InvoiceCountsCard counts={counts} />
        </div>
      ) : null}
      {against ? (
        <div className={DOUBLE} data-card="sales-collections">
          <SalesCollectionsCard data={against} />
        </div>
      ) : null}
      {view.aging ? (
        <div className={CELL} data-card="aging">
          <AgingCard aging={view.aging} days={collectionDays(view)} />
        </div>
      ) : null}
      {sellers ? (
        <div className={CELL} data-card="best-sellers">
          <BestSellersCard rows={sellers} />
        </div>
      ) : null}
      {appointments ? (
        <div className={CELL} data-card="appointments">
          <AppointmentsCard rows={appointments} />
        </div>
      ) : null}
      {view.einvoicing ? (
        <div className={CELL} data-card="einvoicing">
          <EInvoicingCard health={view.einvoicing} />
        </div>
      ) : null}
      {view.low_stock ? (
        <div className={CELL} data-card="low-stock">
          <LowStockCard items={view.low_stock.items} count={view.low_stock.count} canOpen={can('products.view')} />
        </div>
      ) : null}
      {view.top_debtors && view.top_debtors.length > 0 ? (
        <div className={CELL} data-card="top-debtors">
          <TopDebtorsCard rows={view.top_debtors} canOpen={can('customers.view')} />
        </div>
      ) : null}
      {recent ? (
        <div className={DOUBLE} data-card="recent-documents">
          <RecentDocumentsCard rows={recent} />
        </div>
      ) : null}
    </div>
  );
}
