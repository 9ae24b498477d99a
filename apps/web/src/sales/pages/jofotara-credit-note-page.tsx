// "إشعار دائن للفوترة الوطنية": `?invoice=` goes straight to that invoice's
// credit-note form; otherwise pick an issued invoice of this system, or (owner
// and admin) write one for an invoice from outside it.
import { FileMinus } from 'lucide-react';
import { useMemo, useState } from 'react';
import { Navigate, useSearchParams } from 'react-router';
import { useCompany } from '@/core/company/company-context';
import { ButtonLink, Chip, EmptyState, SearchBox, Skeleton } from '@/core/kit';
import { PageHeader } from '@/core/pages/page-header';
import { useCompanyHref } from '@/core/routing/app-link';
import { useDebouncedValue } from '@/core/pickers';
import { useCompanyQuery } from '@/core/api/use-company-query';
import { ChoiceGroup } from '@/core/kit/form';
import { Money } from '@/sales/components/money';
import { LINKED_FLAG_STALE_MS, useInvoiceFormSeed } from '@/sales/form/api/invoice-form-seed';
import { invoiceDisplay } from '@/sales/invoices/logic/invoice-display';
import { LegacyCreditNoteForm } from '@/sales/jofotara/legacy-credit-note-form';
import * as S from '@/sales/jofotara/strings';
import { ammanToday } from '@/lib/dates';
import { readInvoiceRows } from '@/sales/invoices/api/invoices-list';
import { searchText } from '@/lib/text/arabic';

const OUTSIDE_ROLES = ['owner', 'admin', 'super_admin'];

function SystemInvoices() {
  const [text, setText] = useState('');
  const q = useDebouncedValue(searchText(text), 300);
  const query = useCompanyQuery<unknown>('invoices', 'invoices', { type: 'standard', q, page: 1, page_size: 20 });
  const { seed } = useInvoiceFormSeed({ staleTime: LINKED_FLAG_STALE_MS });
  const linked = seed?.jofotaraLinked ?? null;
  const today = useMemo(() => ammanToday(), []);
  const rows = readInvoiceRows(query.data)
    .map((record) => ({ id: record.id, state: invoiceDisplay(record, today), einv: record.jofotara.status, type: record.type }))
    .filter((r) => r.id !== '' && r.state.posted && r.type === 'standard');
  return (
    <div className="grid gap-3">
      <SearchBox value={text} onChange={setText} placeholder={S.PICK_INVOICE_SEARCH} />
      {query.isLoading ? (
        <Skeleton className="h-40 w-full" />
      ) : rows.length === 0 ? (
        <EmptyState title={S.NO_ISSUED_INVOICES} />
      ) : (
        <ul className="grid gap-2">
          {rows.map((r) => {
            const accepted = r.einv === 'approved' || r.einv === 'submitted';
            const creditable = linked !== true || accepted;
            return (
              <li
                key={r.id}
                className="flex flex-wrap items-center justify-between gap-3 rounded-xl border border-zinc-200 bg-white p-3 dark:border-zinc-800 dark:bg-zinc-900"
              >
                <div className="grid min-w-0 gap-1">
                  <span className="font-medium">
                    <bdi dir="ltr">{r.state.ref}</bdi> · {r.state.party}
                  </span>
                  <span className="flex flex-wrap items-center gap-2 text-xs">
                    {linked === true ? (
                      <Chip tone={accepted ? 'success' : 'warning'}>{accepted ? S.ACCEPTED_IN_JOFOTARA : S.NOT_ACCEPTED_IN_JOFOTARA}</Chip>
                    ) : null}
                    <Money value={r.state.total} />
                  </span>
                  {!creditable ? <span className="text-xs text-zinc-500 dark:text-zinc-400">{S.NOT_ACCEPTED_HINT}</span> : null}
                </div>
                <ButtonLink
                  size="sm"
                  variant={creditable ? 'primary' : 'outline'}
                  icon={FileMinus}
                  to={creditable ? `/invoices/${encodeURIComponent(r.id)}/credit-note` : `/invoices/${encodeURIComponent(r.id)}`}
                >
                  {creditable ? S.OPEN_CREDIT_FORM : S.OPEN_ORIGINAL}
                </ButtonLink>
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}

export function JoFotaraCreditNotePage() {
  const [params] = useSearchParams();
  const invoice = params.get('invoice');
  const target = useCompanyHref(invoice ? `/invoices/${encodeURIComponent(invoice)}/credit-note` : '/credit-notes/jofotara');
  const { company } = useCompany();
  const mayOutside = OUTSIDE_ROLES.includes(typeof company.role === 'string' ? company.role : '');
  const [source, setSource] = useState<'system' | 'outside'>('system');
  if (invoice) return <Navigate replace to={target} />;
  return (
    <div data-page="JoFotaraCreditNotePage" className="grid grid-cols-[minmax(0,1fr)] gap-6 p-4 md:p-6">
      <PageHeader title={S.CN_PAGE_TITLE} />
      <ChoiceGroup
        label={S.SOURCE_LABEL}
        value={source}
        onChange={setSource}
        choices={[
          { value: 'system', label: S.SOURCE_SYSTEM },
          ...(mayOutside ? [{ value: 'outside' as const, label: S.SOURCE_OUTSIDE, hint: S.SOURCE_OUTSIDE_NOTE }] : []),
        ]}
      />
      {source === 'outside' && mayOutside ? <LegacyCreditNoteForm /> : <SystemInvoices />}
    </div>
  );
}
