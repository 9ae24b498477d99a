// The quote page: its state and steps, the status changes it allows, the
// conversion to an invoice under an id made once on this page (so a second
// press converts nothing new), sharing, printing and deleting a draft.
import { ArrowLeftRight, FileText, Pencil, Share2, Trash2 } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useParams } from 'react-router';
import { copyText } from '@/core/feedback/copy-text';
import { notify } from '@/core/feedback/notify';
import { toast } from '@/core/feedback/toast-store';
import { Button, ButtonLink, Chip, Crumb, DetailState, KV, Section, useCompanyNavigate } from '@/core/kit';
import { ammanToday, dmy } from '@/lib/dates';
import { PrintControl } from '@/core/print/print-control';
import { PrintPreview } from '@/core/print/print-preview';
import { newId } from '@/lib/api/client-id';
import { config } from '@/lib/core/config';
import { loadRenderer } from '@/lib/render/load-renderer';
import { useSalesWrites } from '@/sales/api/sales-writes';
import { ConfirmDeleteDialog } from '@/sales/components/confirm-delete-dialog';
import { Money } from '@/sales/components/money';
import { LinesTable } from '@/sales/invoices/components/record-blocks';
import { shareLink } from '@/sales/invoices/logic/share-link';
import * as IS from '@/sales/invoices/strings';
import type { QuoteRecord } from '@/sales/quotes/api/quote-record';
import { convertQuote, deleteQuote, setQuoteStatus, useQuote } from '@/sales/quotes/api/quotes-api';
import { quoteActions } from '@/sales/quotes/logic/quote-actions';
import { quoteChip, quoteExpiryChip, quoteStep } from '@/sales/quotes/logic/quote-status';
import * as S from '@/sales/quotes/strings';

function Steps({ step, rejected }: { step: number; rejected: boolean }) {
  return (
    <ol aria-label={S.STEPS_LABEL} className="flex flex-wrap items-center gap-2 text-xs">
      {S.STEPS.map((label, i) => {
        const done = i <= step;
        return (
          <li key={label} aria-current={i === step ? 'step' : undefined} className="flex items-center gap-2">
            <span
              className={`rounded-full px-2.5 py-1 font-medium ${
                done
                  ? rejected && i === step
                    ? 'bg-red-50 text-red-700 dark:bg-red-400/10 dark:text-red-400'
                    : 'bg-brand-50 text-brand-800 dark:bg-brand-400/10 dark:text-brand-300'
                  : 'bg-zinc-100 text-zinc-500 dark:bg-zinc-800 dark:text-zinc-400'
              }`}
            >
              {label}
            </span>
            {i < S.STEPS.length - 1 ? (
              <span aria-hidden="true" className="text-zinc-400">
                ←
              </span>
            ) : null}
          </li>
        );
      })}
    </ol>
  );
}

function QuotePage({ record, refetch }: { record: QuoteRecord; refetch: () => void }) {
  const navigate = useCompanyNavigate();
  const writes = useSalesWrites();
  const today = useMemo(() => ammanToday(), []);
  const [invoiceId] = useState(() => newId());
  const [confirmDelete, setConfirmDelete] = useState(false);
  const { id, status, reference: ref, lines, converted } = record;
  const chip = quoteChip(status);
  const expiry = quoteExpiryChip(status, record.expiry_date, today);
  const customer = record.customer_name ?? '—';
  const offered = quoteActions(record);
  const waiting = offered.convert === 'waiting';

  const share = async () => {
    if (status === 'draft') {
      toast.info(S.SHARE_DRAFT);
      return;
    }
    const link = shareLink(config.publicWebUrl, 'quote', record.uuid);
    if (!link) {
      toast.error(IS.SHARE_NO_ADDRESS);
      return;
    }
    if (await copyText(link)) toast.success(S.SHARE_COPIED);
    else toast.error(`${IS.COPY_FAILED} ${link}`);
  };

  const convert = async () => {
    try {
      const invoice = await convertQuote(writes, id, invoiceId);
      toast.success(S.converted(invoice.reference ?? ''));
      navigate(`/invoices/${encodeURIComponent(invoice.id)}`);
    } catch (e) {
      notify.failed(e);
    }
  };

  return (
    <div data-status={status} className="grid grid-cols-[minmax(0,1fr)] gap-6 p-4 md:p-6">
      <div className="grid gap-2">
        <Crumb items={[{ label: S.LIST_TITLE, to: '/quotes' }, { label: ref }]} />
        <div className="flex flex-wrap items-end justify-between gap-3">
          <div className="grid gap-1">
            <h1 className="text-xl font-bold md:text-2xl">
              {S.QUOTE_TITLE} <bdi dir="ltr">{ref}</bdi>
            </h1>
            <p className="text-sm text-zinc-600 dark:text-zinc-400">{customer}</p>
            <span className="flex flex-wrap gap-1">
              <Chip tone={chip.tone}>{chip.text}</Chip>
              {expiry ? <Chip tone={expiry.tone}>{expiry.text}</Chip> : null}
            </span>
          </div>
          <p className="text-2xl font-bold">
            <Money value={record.total} />
          </p>
        </div>
        <Steps step={quoteStep(status)} rejected={status === 'rejected'} />
      </div>

      <div role="toolbar" aria-label={S.ACTIONS} className="flex flex-wrap items-center gap-2">
        {offered.transitions.map((t) => (
          <Button
            key={t.to}
            data-action={t.action}
            variant={t.to === 'accepted' ? 'primary' : 'outline'}
            onAction={() =>
              notify.run(async () => {
                await setQuoteStatus(writes, id, t.to);
                refetch();
              }, t.toast)
            }
          >
            {t.label}
          </Button>
        ))}
        {offered.convert ? (
          <Button
            variant={waiting ? 'outline' : 'primary'}
            icon={ArrowLeftRight}
            disabled={waiting}
            title={waiting ? S.CONVERT_HINT : undefined}
            aria-describedby={waiting ? 'quote-convert-hint' : undefined}
            onAction={convert}
            data-action="convert"
          >
            {S.CONVERT}
          </Button>
        ) : null}
        {converted ? (
          <ButtonLink to={`/invoices/${encodeURIComponent(converted.id)}`} icon={FileText}>
            {S.CONVERTED_TO} <bdi dir="ltr">{converted.reference ?? ''}</bdi>
          </ButtonLink>
        ) : null}
        {offered.edit ? (
          <ButtonLink to={`/quotes/${encodeURIComponent(id)}/edit`} icon={Pencil} data-action="edit">
            {S.EDIT}
          </ButtonLink>
        ) : null}
        <Button icon={Share2} onClick={() => void share()}>
          {S.SHARE}
        </Button>
        <PrintControl
          size="md"
          filename={`${S.QUOTE_TITLE} ${ref}`}
          build={async (ctx, thermal) => (await loadRenderer()).quoteDoc(record, ctx, thermal)}
        />
        {offered.deleteDraft ? (
          <Button variant="ghost" icon={Trash2} onClick={() => setConfirmDelete(true)} data-action="delete">
            {S.DELETE}
          </Button>
        ) : null}
      </div>
      {waiting ? (
        <p id="quote-convert-hint" className="text-xs text-zinc-500 dark:text-zinc-400">
          {S.CONVERT_HINT}
        </p>
      ) : null}

      <Section title={IS.DETAILS} description={S.NO_BALANCES}>
        <KV
          columns={2}
          items={[
            [S.CUSTOMER, customer],
            [S.ISSUE_DATE, record.issue_date ? <bdi dir="ltr">{dmy(record.issue_date)}</bdi> : null],
            [S.EXPIRY_DATE, record.expiry_date ? <bdi dir="ltr">{dmy(record.expiry_date)}</bdi> : null],
            [S.TOTAL, <Money key="t" value={record.total} />],
            [S.TERMS, record.terms_conditions],
            [S.NOTES, record.notes],
          ]}
        />
      </Section>
      <LinesTable lines={lines} />
      <PrintPreview build={async (ctx, thermal) => (await loadRenderer()).quoteDoc(record, ctx, thermal)} />

      <ConfirmDeleteDialog
        open={confirmDelete}
        title={S.DELETE}
        text={S.DELETE_TEXT}
        onClose={() => setConfirmDelete(false)}
        onDelete={() => deleteQuote(writes, id)}
        labels={{ back: S.BACK, delete: S.DELETE, deleted: S.DELETED }}
        backTo="/quotes"
      />
    </div>
  );
}

export function QuoteDetailPage() {
  const { id } = useParams();
  const query = useQuote(id ?? null);
  return (
    <div data-page="QuoteDetailPage">
      <DetailState query={query} title={S.QUOTE_TITLE} backTo="/quotes" backLabel={S.ALL_QUOTES}>
        {() => (query.record ? <QuotePage record={query.record} refetch={() => void query.refetch()} /> : null)}
      </DetailState>
    </div>
  );
}
