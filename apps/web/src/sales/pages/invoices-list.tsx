// "الفواتير": the list with its filters in the URL, the summary cards, the
// view tabs with their counts, the whole filter's totals, and the bulk delete
// of unnumbered drafts.
import { Download, FilePlus2, Trash2 } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useSearchParams } from 'react-router';
import { useCompany } from '@/core/company/company-context';
import { toast } from '@/core/feedback/toast-store';
import { PageHeader } from '@/core/pages/page-header';
import { RowPrint } from '@/core/print/row-print';
import {
  Button,
  ButtonLink,
  DataTable,
  EmptyState,
  ListBody,
  SearchBox,
  StatCard,
  Toolbar,
  Two,
  UTabs,
  useSearchParamText,
  type Column,
} from '@/core/kit';
import { formatMoney } from '@/lib/money';
import { useSalesWrites } from '@/sales/api/sales-writes';
import { Dialog } from '@/sales/components/dialog';
import { CONTROL, border } from '@/core/kit/form';
import { DateFilter } from '@/sales/components/date-filter';
import { InvoiceChips } from '@/sales/components/invoice-chips';
import { Money } from '@/sales/components/money';
import { LINKED_FLAG_STALE_MS, useInvoiceFormSeed } from '@/sales/form/api/invoice-form-seed';
import { deleteInvoice } from '@/sales/invoices/api/invoice-actions-api';
import { useInvoicesList } from '@/sales/invoices/api/invoices-list';
import { invoiceDisplay, isUnnumberedDraft, type InvoiceDisplay } from '@/sales/invoices/logic/invoice-display';
import {
  hasInvoiceFilters,
  INVOICE_STATUSES,
  INVOICE_TYPES,
  INVOICE_VIEWS,
  invoiceListQuery,
  readInvoiceFilters,
  readInvoiceSummary,
  readTabCounts,
  withFilter,
  type InvoiceFilters,
  type InvoiceView,
} from '@/sales/invoices/logic/list-filters';
import * as S from '@/sales/invoices/strings';
import { ammanToday, dmy } from '@/lib/dates';
import type { InvoiceRecord } from '@/sales/invoices/api/invoice-record';

interface Shown {
  record: InvoiceRecord;
  id: string;
  state: InvoiceDisplay;
}

export function InvoicesList() {
  const { can } = useCompany();
  const [params, setParams] = useSearchParams();
  const [text, setText, q] = useSearchParamText();
  const filters = readInvoiceFilters(params);
  const list = useInvoicesList(invoiceListQuery(filters, q));
  const { seed } = useInvoiceFormSeed({ staleTime: LINKED_FLAG_STALE_MS });
  const linked = seed?.jofotaraLinked ?? null;
  const today = useMemo(() => ammanToday(), []);
  const writes = useSalesWrites();
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [confirmDelete, setConfirmDelete] = useState(false);
  const [deleting, setDeleting] = useState(false);

  const setFilter = (name: keyof InvoiceFilters, value: string | null) => {
    setParams((prev) => withFilter(prev, name, value), { replace: true });
    setSelected(new Set());
  };

  const rows: Shown[] = list.records.map((record) => ({ record, id: record.id, state: invoiceDisplay(record, today) }));
  const summary = readInvoiceSummary(list.aggregates.summary);
  const counts = readTabCounts(list.aggregates.tab_counts);
  const eligible = rows.filter((r) => selected.has(r.id) && isUnnumberedDraft(r.record));
  const kept = [...selected].length - eligible.length;
  const canDelete = can('invoices.delete');

  const columns: Column<Shown>[] = [
    {
      key: 'ref',
      header: S.COL_NUMBER,
      mobile: true,
      cell: (r) => (
        <Two main={<bdi dir="ltr">{r.state.ref}</bdi>} sub={r.record.type !== 'standard' ? S.TYPE_SINGULAR[r.record.type] : undefined} />
      ),
    },
    { key: 'party', header: S.COL_CUSTOMER, mobile: true, cell: (r) => r.state.party || S.CASH_CUSTOMER },
    { key: 'date', header: S.COL_DATE, cell: (r) => <bdi dir="ltr">{dmy(r.record.issue_date ?? '')}</bdi> },
    { key: 'due', header: S.COL_DUE, hideBelow: 'xl', cell: (r) => <bdi dir="ltr">{dmy(r.record.due_date ?? '') || '—'}</bdi> },
    { key: 'status', header: S.COL_STATUS, mobile: true, cell: (r) => <InvoiceChips state={r.state} linked={linked} /> },
    { key: 'total', header: S.COL_TOTAL, align: 'end', mobile: true, cell: (r) => <Money value={r.state.total} /> },
    {
      key: 'remaining',
      header: S.COL_REMAINING,
      align: 'end',
      hideBelow: 'xl',
      cell: (r) => (r.state.remaining === null ? '—' : <Money value={r.state.remaining} />),
    },
    {
      key: 'print',
      header: <span className="sr-only">{S.PRINT}</span>,
      cell: (r) => (r.id ? <RowPrint kind="invoice" id={r.id} size="sm" /> : null),
    },
  ];

  const totals = summary.totals;
  const footer = totals
    ? {
        ref: <span className="text-xs font-normal text-zinc-500 dark:text-zinc-400">{S.FOOTER_NOTE}</span>,
        total: totals.total !== null ? <Money value={totals.total} /> : null,
      }
    : undefined;

  const runBulkDelete = async () => {
    setDeleting(true);
    let done = 0;
    for (const row of eligible) {
      try {
        await deleteInvoice(writes, row.id);
        done++;
      } catch (e) {
        console.warn('draft not deleted', row.id, e);
      }
    }
    setDeleting(false);
    setConfirmDelete(false);
    setSelected(new Set());
    if (done === eligible.length) toast.success(S.bulkDeleted(done));
    else toast.error(S.bulkPartly(done, eligible.length));
  };

  return (
    <div data-page="InvoicesList" className="grid grid-cols-[minmax(0,1fr)] gap-6 p-4 md:p-6">
      <PageHeader
        title={S.LIST_TITLE}
        actions={
          <>
            <Button icon={Download} soon>
              {S.EXPORT}
            </Button>
            {can('invoices.create') ? (
              <ButtonLink to="/invoices/new" variant="primary" icon={FilePlus2}>
                {S.NEW_INVOICE}
              </ButtonLink>
            ) : null}
          </>
        }
      />

      <div className="grid grid-cols-1 gap-3 sm:grid-cols-2 xl:grid-cols-4">
        <StatCard
          label={S.CARD_REMAINING}
          value={summary.remaining === null ? null : formatMoney(summary.remaining)}
          hint={S.CARD_REMAINING_HINT}
        />
        <StatCard
          label={S.CARD_OVERDUE}
          tone={summary.overdueAmount ? 'danger' : 'neutral'}
          value={summary.overdueAmount === null ? null : formatMoney(summary.overdueAmount)}
          hint={summary.overdueCount !== null ? S.cardOverdueHint(String(summary.overdueCount)) : undefined}
          href="/invoices?view=overdue"
        />
        <StatCard
          label={S.CARD_CHEQUES}
          value={summary.chequesPending === null ? null : formatMoney(summary.chequesPending)}
          href="/invoices?view=paid_by_cheque"
        />
        <StatCard
          label={S.CARD_NEEDS_FIX}
          tone={summary.needsFix ? 'warning' : 'neutral'}
          value={summary.needsFix}
          hint={summary.needsFix ? S.CARD_NEEDS_FIX_SOME : S.CARD_NEEDS_FIX_NONE}
        />
      </div>

      <UTabs<InvoiceView>
        label={S.VIEW_TABS_LABEL}
        value={filters.view}
        onChange={(v) => setFilter('view', v)}
        tabs={INVOICE_VIEWS.map((v) => ({ id: v, label: S.VIEW_LABELS[v], count: counts[v] ?? null }))}
      />

      <Toolbar label={S.FILTERS_LABEL}>
        <SearchBox value={text} onChange={setText} placeholder={S.SEARCH_PLACEHOLDER} />
        <select
          aria-label={S.STATUS_FILTER}
          value={filters.status ?? ''}
          onChange={(e) => setFilter('status', e.target.value || null)}
          className={`${CONTROL} ${border(false)} md:w-40`}
        >
          <option value="">{S.ALL_STATUSES}</option>
          {INVOICE_STATUSES.map((s) => (
            <option key={s} value={s}>
              {S.STATUS_LABELS[s]}
            </option>
          ))}
        </select>
        <select
          aria-label={S.TYPE_FILTER}
          value={filters.type ?? ''}
          onChange={(e) => setFilter('type', e.target.value || null)}
          className={`${CONTROL} ${border(false)} md:w-40`}
        >
          <option value="">{S.ALL_TYPES}</option>
          {INVOICE_TYPES.map((t) => (
            <option key={t} value={t}>
              {S.TYPE_LABELS[t]}
            </option>
          ))}
        </select>
        <DateFilter label={S.FROM} value={filters.from} onChange={(iso) => setFilter('from', iso || null)} />
        <DateFilter label={S.TO} value={filters.to} onChange={(iso) => setFilter('to', iso || null)} />
      </Toolbar>

      {canDelete && eligible.length > 0 ? (
        <div
          role="region"
          aria-label={S.BULK_DELETE_TITLE}
          className="flex flex-wrap items-center gap-3 rounded-lg bg-zinc-100 px-3 py-2 text-sm dark:bg-zinc-900"
        >
          <Button variant="danger" size="sm" icon={Trash2} onClick={() => setConfirmDelete(true)}>
            {S.bulkDeleteButton(eligible.length)}
          </Button>
          {kept > 0 ? <span className="text-zinc-600 dark:text-zinc-400">{S.bulkKeptNote(kept)}</span> : null}
        </div>
      ) : null}

      <ListBody
        list={list}
        unit={S.LIST_UNIT}
        hasFilters={hasInvoiceFilters(filters, q) || filters.view !== 'all'}
        onClearFilters={() => {
          setText('');
          setParams(new URLSearchParams(), { replace: true });
        }}
        empty={
          <EmptyState
            icon={FilePlus2}
            title={S.EMPTY_TITLE}
            actions={
              can('invoices.create') ? (
                <ButtonLink to="/invoices/new" variant="primary" icon={FilePlus2}>
                  {S.NEW_INVOICE}
                </ButtonLink>
              ) : undefined
            }
          />
        }
      >
        {(_rows, { dimmed }) => (
          <DataTable
            label={S.LIST_TITLE}
            columns={columns}
            rows={rows}
            rowKey={(r) => r.id}
            rowHref={(r) => (r.id ? `/invoices/${encodeURIComponent(r.id)}` : null)}
            selection={canDelete ? { selected, onChange: setSelected } : undefined}
            footer={footer}
            dimmed={dimmed}
          />
        )}
      </ListBody>

      <Dialog
        open={confirmDelete}
        title={S.BULK_DELETE_TITLE}
        onClose={() => setConfirmDelete(false)}
        busy={deleting}
        footer={
          <>
            <Button variant="outline" disabled={deleting} onClick={() => setConfirmDelete(false)}>
              {S.BACK}
            </Button>
            <Button variant="danger" icon={Trash2} busy={deleting} onClick={() => void runBulkDelete()}>
              {S.DELETE}
            </Button>
          </>
        }
      >
        <p>{S.bulkDeleteText(eligible.length)}</p>
      </Dialog>
    </div>
  );
}
