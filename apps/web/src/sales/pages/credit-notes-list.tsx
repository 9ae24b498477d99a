// "الإشعارات الدائنة": credit notes only (with their flags), searched by
// number, and the way to a credit note for the national e-invoicing system.
import { FileMinus } from 'lucide-react';
import { useMemo } from 'react';
import { PageHeader } from '@/core/pages/page-header';
import { ButtonLink, DataTable, EmptyState, ListBody, SearchBox, Toolbar, Two, useSearchParamText, type Column } from '@/core/kit';
import { ammanToday, dmy } from '@/lib/dates';
import { InvoiceChips } from '@/sales/components/invoice-chips';
import { Money } from '@/sales/components/money';
import * as S from '@/sales/credit-notes/strings';
import { LINKED_FLAG_STALE_MS, useInvoiceFormSeed } from '@/sales/form/api/invoice-form-seed';
import { useInvoicesList } from '@/sales/invoices/api/invoices-list';
import { invoiceDisplay, type InvoiceDisplay } from '@/sales/invoices/logic/invoice-display';
import type { InvoiceRecord } from '@/sales/invoices/api/invoice-record';

interface Shown {
  record: InvoiceRecord;
  id: string;
  state: InvoiceDisplay;
}

export function CreditNotesList() {
  const [text, setText, q] = useSearchParamText();
  const list = useInvoicesList({ type: 'credit_note', q }, ['flags']);
  const { seed } = useInvoiceFormSeed({ staleTime: LINKED_FLAG_STALE_MS });
  const today = useMemo(() => ammanToday(), []);
  const rows: Shown[] = list.records.map((record) => ({ record, id: record.id, state: invoiceDisplay(record, today) }));
  const columns: Column<Shown>[] = [
    { key: 'ref', header: S.COL_NUMBER, mobile: true, cell: (r) => <bdi dir="ltr">{r.state.ref}</bdi> },
    { key: 'party', header: S.COL_CUSTOMER, mobile: true, cell: (r) => r.state.party || '—' },
    { key: 'date', header: S.COL_DATE, cell: (r) => <bdi dir="ltr">{dmy(r.record.issue_date ?? '')}</bdi> },
    {
      key: 'original',
      header: S.COL_ORIGINAL,
      hideBelow: 'xl',
      cell: (r) => <Two main={<bdi dir="ltr">{r.record.original_invoice_reference ?? '—'}</bdi>} />,
    },
    {
      key: 'status',
      header: S.COL_STATUS,
      mobile: true,
      cell: (r) => <InvoiceChips state={r.state} linked={seed?.jofotaraLinked ?? null} />,
    },
    { key: 'total', header: S.COL_TOTAL, align: 'end', mobile: true, cell: (r) => <Money value={r.state.total} /> },
  ];
  return (
    <div data-page="CreditNotesList" className="grid grid-cols-[minmax(0,1fr)] gap-6 p-4 md:p-6">
      <PageHeader
        title={S.LIST_TITLE}
        actions={
          <ButtonLink to="/credit-notes/jofotara" variant="primary" icon={FileMinus}>
            {S.TO_JOFOTARA_NOTE}
          </ButtonLink>
        }
      />
      <Toolbar>
        <SearchBox value={text} onChange={setText} placeholder={S.SEARCH} />
      </Toolbar>
      <ListBody
        list={list}
        unit={S.LIST_UNIT}
        hasFilters={q !== ''}
        onClearFilters={() => setText('')}
        empty={<EmptyState icon={FileMinus} title={S.EMPTY} />}
      >
        {(_rows, { dimmed }) => (
          <DataTable
            label={S.LIST_TITLE}
            columns={columns}
            rows={rows}
            rowKey={(r) => r.id}
            rowHref={(r) => (r.id ? `/invoices/${encodeURIComponent(r.id)}` : null)}
            dimmed={dimmed}
          />
        )}
      </ListBody>
    </div>
  );
}
