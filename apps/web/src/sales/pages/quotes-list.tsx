// "عروض الأسعار": status tabs with counts (from the list answer, else one-row
// head requests), the expiry chips, search and dates in the URL.
import { FilePlus2 } from 'lucide-react';
import { useMemo } from 'react';
import { useSearchParams } from 'react-router';
import { useCompany } from '@/core/company/company-context';
import { PageHeader } from '@/core/pages/page-header';
import { ButtonLink, Chip, DataTable, EmptyState, ListBody, SearchBox, Toolbar, UTabs, useSearchParamText, type Column } from '@/core/kit';
import { ammanToday, dmy } from '@/lib/dates';
import { DateFilter } from '@/sales/components/date-filter';
import { Money } from '@/sales/components/money';
import { readTabCounts } from '@/sales/invoices/logic/list-filters';
import * as IS from '@/sales/invoices/strings';
import type { QuoteRecord } from '@/sales/quotes/api/quote-record';
import { isIsoDate } from '@/core/period-lock';
import { useQuoteHeadCounts, useQuotesList } from '@/sales/quotes/api/quotes-api';
import { QUOTE_TABS, quoteChip, quoteExpiryChip, type QuoteTab } from '@/sales/quotes/logic/quote-status';
import * as S from '@/sales/quotes/strings';

export function QuotesList() {
  const { can } = useCompany();
  const [params, setParams] = useSearchParams();
  const [text, setText, q] = useSearchParamText();
  const status = (QUOTE_TABS as readonly string[]).includes(params.get('status') ?? '') ? (params.get('status') as QuoteTab) : 'all';
  const from = isIsoDate(params.get('from')) ? params.get('from') : null;
  const to = isIsoDate(params.get('to')) ? params.get('to') : null;
  const filters = { status: status === 'all' ? undefined : status, q, from: from ?? undefined, to: to ?? undefined };
  const list = useQuotesList(filters);
  const counted = list.aggregates.tab_counts !== undefined;
  const head = useQuoteHeadCounts(!counted && !list.isFirstLoad, { q, from: from ?? undefined, to: to ?? undefined });
  const counts = counted ? readTabCounts(list.aggregates.tab_counts) : head;
  const today = useMemo(() => ammanToday(), []);

  const set = (name: string, value: string | null) =>
    setParams(
      (prev) => {
        const next = new URLSearchParams(prev);
        if (!value || (name === 'status' && value === 'all')) next.delete(name);
        else next.set(name, value);
        return next;
      },
      { replace: true },
    );

  const columns: Column<QuoteRecord>[] = [
    { key: 'ref', header: S.COL_NUMBER, mobile: true, cell: (r) => <bdi dir="ltr">{r.reference}</bdi> },
    { key: 'party', header: S.COL_CUSTOMER, mobile: true, cell: (r) => r.customer_name ?? '—' },
    { key: 'date', header: S.COL_DATE, cell: (r) => <bdi dir="ltr">{dmy(r.issue_date ?? '')}</bdi> },
    { key: 'expiry', header: S.COL_EXPIRY, hideBelow: 'xl', cell: (r) => <bdi dir="ltr">{dmy(r.expiry_date ?? '') || '—'}</bdi> },
    {
      key: 'status',
      header: S.COL_STATUS,
      mobile: true,
      cell: (r) => {
        const chip = quoteChip(r.status);
        const expiry = quoteExpiryChip(r.status, r.expiry_date, today);
        return (
          <span className="flex flex-wrap gap-1">
            <Chip tone={chip.tone}>{chip.text}</Chip>
            {expiry ? <Chip tone={expiry.tone}>{expiry.text}</Chip> : null}
          </span>
        );
      },
    },
    { key: 'total', header: S.COL_TOTAL, align: 'end', mobile: true, cell: (r) => <Money value={r.total} /> },
  ];

  return (
    <div data-page="QuotesList" className="grid grid-cols-[minmax(0,1fr)] gap-6 p-4 md:p-6">
      <PageHeader
        title={S.LIST_TITLE}
        actions={
          can('quotes.create') ? (
            <ButtonLink to="/quotes/new" variant="primary" icon={FilePlus2}>
              {S.NEW_QUOTE}
            </ButtonLink>
          ) : null
        }
      />
      <UTabs<QuoteTab>
        label={S.TABS_LABEL}
        value={status}
        onChange={(v) => set('status', v)}
        tabs={QUOTE_TABS.map((t) => ({ id: t, label: S.TABS[t], count: counts[t] ?? null }))}
      />
      <Toolbar>
        <SearchBox value={text} onChange={setText} placeholder={S.SEARCH} />
        <DateFilter label={IS.FROM} value={from} onChange={(iso) => set('from', iso || null)} />
        <DateFilter label={IS.TO} value={to} onChange={(iso) => set('to', iso || null)} />
      </Toolbar>
      <ListBody
        list={list}
        unit={S.LIST_UNIT}
        hasFilters={q !== '' || status !== 'all' || from !== null || to !== null}
        onClearFilters={() => {
          setText('');
          setParams(new URLSearchParams(), { replace: true });
        }}
        empty={
          <EmptyState
            icon={FilePlus2}
            title={S.EMPTY}
            actions={
              can('quotes.create') ? (
                <ButtonLink to="/quotes/new" variant="primary" icon={FilePlus2}>
                  {S.NEW_QUOTE}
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
            rows={list.records}
            rowKey={(r) => r.id}
            rowHref={(r) => (r.id ? `/quotes/${encodeURIComponent(r.id)}` : null)}
            dimmed={dimmed}
          />
        )}
      </ListBody>
    </div>
  );
}
