// The invoice page (also credit and debit notes): state and chips, the
// actions the back end allows, JoFotara outcomes with their boxes, the e-invoicing
// card, the figures, lines, related documents, history and journal, and the
// print path through the renderer.
import { Ban, FileMinus, Pencil, ReceiptText, Send, Share2, Trash2, Wrench } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useParams } from 'react-router';
import { useCompany } from '@/core/company/company-context';
import { copyText } from '@/core/feedback/copy-text';
import { notify } from '@/core/feedback/notify';
import { toast } from '@/core/feedback/toast-store';
import { Button, ButtonLink, Crumb, DetailState, KV, RowMenu, Section, type RowMenuItem } from '@/core/kit';
import { ammanToday, dmy } from '@/lib/dates';
import { PrintControl } from '@/core/print/print-control';
import { PrintPreview } from '@/core/print/print-preview';
import { config } from '@/lib/core/config';
import { loadRenderer } from '@/lib/render/load-renderer';
import { useSalesWrites } from '@/sales/api/sales-writes';
import { ConfirmDeleteDialog } from '@/sales/components/confirm-delete-dialog';
import { InvoiceChips } from '@/sales/components/invoice-chips';
import { Money } from '@/sales/components/money';
import { isJordanian, LINKED_FLAG_STALE_MS, useInvoiceFormSeed } from '@/sales/form/api/invoice-form-seed';
import { Notice } from '@/sales/form/components/form-notices';
import { zeroPriceLines, zeroPriceMessage } from '@/sales/form/logic/zero-price';
import { useInvoice } from '@/sales/invoices/api/invoice';
import { cancelInvoice, deleteInvoice, linkOriginal, markInvoiceSent } from '@/sales/invoices/api/invoice-actions-api';
import { CancelDialog } from '@/sales/invoices/components/cancel-dialog';
import { LinkOriginalDialog } from '@/sales/invoices/components/link-original-dialog';
import { EventsBlock, JournalBlock, LinesTable, RelatedBlock } from '@/sales/invoices/components/record-blocks';
import { invoiceActions } from '@/sales/invoices/logic/invoice-actions';
import { invoiceDisplay } from '@/sales/invoices/logic/invoice-display';
import { answerReference, type InvoiceRecord } from '@/sales/invoices/api/invoice-record';
import { shareLink } from '@/sales/invoices/logic/share-link';
import * as S from '@/sales/invoices/strings';
import { useDocumentSubmit } from '@/sales/jofotara/api/submit-document';
import { EinvoicingCard } from '@/sales/jofotara/components/einvoicing-card';
import { ProblemBox } from '@/sales/jofotara/components/problem-box';
import { UnknownRetryBox } from '@/sales/jofotara/components/unknown-retry-box';
import { problemEffect } from '@/sales/jofotara/logic/problem-state';
import { instantOf } from '@/sales/jofotara/logic/retry-gate';
import type { ReceivedProblem } from '@/sales/jofotara/logic/submission-problem';
import type { SubmitKind } from '@/sales/jofotara/logic/submit-operation';
import * as JS from '@/sales/jofotara/strings';
import { useNow } from '@/sales/jofotara/use-now';

function InvoicePage({ record, refetch }: { record: InvoiceRecord; refetch: () => void }) {
  const { can, company } = useCompany();
  const writes = useSalesWrites();
  const { seed } = useInvoiceFormSeed({ staleTime: LINKED_FLAG_STALE_MS });
  const linked = seed?.jofotaraLinked ?? null;
  const today = useMemo(() => ammanToday(), []);
  const state = invoiceDisplay(record, today);
  const submitter = useDocumentSubmit();
  const [problem, setProblem] = useState<ReceivedProblem | null>(null);
  const [unknownAt, setUnknownAt] = useState<number | null>(null);
  const [dialog, setDialog] = useState<'cancel' | 'delete' | 'link' | null>(null);
  const now = useNow(problem?.kind === 'rate_limited');
  const effect = problemEffect(problem, now);
  const zeros = zeroPriceLines(record.lines);
  const zeroText = linked === true ? zeroPriceMessage(zeros) : null;
  const actions = invoiceActions(record, state, {
    linked,
    problemPending: effect.pending,
    zeroPrice: zeros.length > 0,
    jordanian: isJordanian(seed?.country ?? (typeof company.country === 'string' ? company.country : null)),
  });
  const id = record.id;
  const base = `/invoices/${encodeURIComponent(id)}`;
  const storedUnknown = record.jofotara.unknown;
  const blocked = effect.blocked;

  const runSubmit = async (kind: SubmitKind, retryReason?: string): Promise<boolean> => {
    const result = await submitter.submit(id, { kind, retryReason });
    if (result.status === 'skipped') return false;
    if (result.status === 'done') {
      setProblem(null);
      setUnknownAt(null);
      if (kind === 'resend') toast.success(result.replayed ? JS.REPLAYED_TOAST : JS.SENT_TOAST);
      else {
        const ref = answerReference(result.answer) ?? state.ref;
        toast.success(S.issuedToast(ref) + (linked === true ? S.SENT_SUFFIX : ''));
      }
      refetch();
      return true;
    }
    if (result.problem) {
      setProblem(result.problem);
      if (result.problem.kind === 'unknown' && unknownAt === null) setUnknownAt(result.problem.receivedAt);
      if (kind === 'resend') toast.error(JS.NOT_COMPLETED_TOAST);
      refetch();
    } else if (kind === 'resend') {
      toast.error(JS.NOT_COMPLETED_TOAST);
      notify.failed(result.error);
    } else {
      notify.failed(result.error);
    }
    return false;
  };

  const share = async () => {
    if (!state.posted) {
      toast.info(S.SHARE_DRAFT);
      return;
    }
    const link = shareLink(config.publicWebUrl, 'invoice', record.uuid);
    if (!link) {
      toast.error(S.SHARE_NO_ADDRESS);
      return;
    }
    if (await copyText(link)) toast.success(S.SHARE_COPIED);
    else toast.error(`${S.COPY_FAILED} ${link}`);
  };

  const more: RowMenuItem[] = [];
  if (actions.deleteDraft) more.push({ label: S.DELETE_DRAFT, icon: Trash2, tone: 'danger', onSelect: () => setDialog('delete') });
  if (actions.cancel) more.push({ label: actions.cancel, icon: Ban, tone: 'danger', onSelect: () => setDialog('cancel') });

  const typeTitle = S.TYPE_SINGULAR[record.type];
  const title = `${typeTitle} ${state.ref}`;
  const pageProblem = problem;
  const showStoredUnknown = storedUnknown && !(pageProblem && problemEffect(pageProblem, now).pending);
  const resendKind: SubmitKind = state.doc === 'draft' ? 'issue' : 'resend';

  return (
    <div data-doc={state.doc} className="grid grid-cols-[minmax(0,1fr)] gap-6 p-4 md:p-6">
      <div className="grid gap-2">
        <Crumb items={[{ label: S.LIST_TITLE, to: '/invoices' }, { label: state.ref }]} />
        <div className="flex flex-wrap items-end justify-between gap-3">
          <div className="grid gap-1">
            <h1 className="text-xl font-bold md:text-2xl">
              {typeTitle} <bdi dir="ltr">{state.ref}</bdi>
            </h1>
            <p className="text-sm text-zinc-600 dark:text-zinc-400">{state.party || S.CASH_CUSTOMER}</p>
            <InvoiceChips state={state} linked={linked} full />
          </div>
          <p className="text-2xl font-bold">
            <Money value={state.total} />
          </p>
        </div>
      </div>

      <div role="toolbar" aria-label={S.ACTIONS_LABEL} className="flex flex-wrap items-center gap-2">
        {actions.issue ? (
          <Button
            variant="primary"
            icon={Send}
            disabled={actions.issue.disabled || blocked}
            busy={submitter.running}
            title={actions.issue.disabled ? (zeroText ?? undefined) : undefined}
            data-action="issue"
            onClick={() => void runSubmit(actions.issue!.kind)}
          >
            {actions.issue.label}
          </Button>
        ) : null}
        {actions.recordPayment ? (
          <ButtonLink
            to={`/receipts/new?invoice=${encodeURIComponent(id)}${record.customer?.id ? `&customer=${encodeURIComponent(record.customer.id)}` : ''}`}
            icon={ReceiptText}
            data-action="record_payment"
          >
            {S.RECORD_PAYMENT}
          </ButtonLink>
        ) : null}
        <Button icon={Share2} onClick={() => void share()}>
          {S.SHARE}
        </Button>
        <PrintControl
          size="md"
          thermal
          filename={title}
          build={async (ctx, thermal) => (await loadRenderer()).invoiceDoc(record, ctx, thermal)}
        />
        {actions.edit ? (
          <ButtonLink to={`${base}/edit`} icon={state.doc === 'draft_numbered' ? Wrench : Pencil} data-action="edit">
            {actions.edit}
          </ButtonLink>
        ) : null}
        {actions.markSent ? (
          <Button
            icon={Send}
            data-action="mark_sent"
            onAction={() =>
              notify.run(async () => {
                await markInvoiceSent(writes, id);
                refetch();
              }, S.MARKED_SENT)
            }
          >
            {S.MARK_SENT}
          </Button>
        ) : null}
        {actions.creditNote ? (
          <ButtonLink to={`${base}/credit-note`} icon={FileMinus} data-action="credit">
            {S.CREDIT_NOTE}
          </ButtonLink>
        ) : null}
        {more.length > 0 ? <RowMenu items={more} label={S.MORE} /> : null}
      </div>

      {zeroText && actions.issue ? (
        <Notice tone="warning" role="alert">
          {zeroText}
        </Notice>
      ) : null}

      {pageProblem ? (
        <ProblemBox
          problem={pageProblem}
          canOpenSettings={can('settings.jofotara')}
          unknownAt={unknownAt ?? instantOf(record.jofotara.unknownAt)}
          storedUnknown={storedUnknown}
          onRetryUnknown={(reason) => runSubmit(resendKind === 'issue' ? 'issue' : 'resend', reason)}
          retrying={submitter.running}
        />
      ) : null}
      {showStoredUnknown && !pageProblem ? (
        <UnknownRetryBox
          stored
          unknownAt={instantOf(record.jofotara.unknownAt)}
          onRetry={(reason) => runSubmit(resendKind, reason)}
          busy={submitter.running}
        />
      ) : null}

      {actions.unlinkedNotice ? (
        <Notice
          tone="warning"
          role="alert"
          action={
            actions.unlinkedNotice.mayLink ? (
              <Button size="sm" variant="primary" data-action="link_original" onClick={() => setDialog('link')}>
                {S.LINK_AND_RESEND}
              </Button>
            ) : undefined
          }
        >
          {S.UNLINKED_CREDIT_NOTE}
        </Notice>
      ) : null}

      <EinvoicingCard
        record={record}
        state={state}
        linked={linked}
        creditNoteHref={actions.creditNote ? `${base}/credit-note` : null}
        fixHref={actions.edit && state.doc === 'draft_numbered' ? `${base}/edit` : null}
        resend={
          actions.resendCard
            ? { disabled: actions.resendCard.disabled || blocked, busy: submitter.running, onResend: () => void runSubmit('resend') }
            : null
        }
      />

      <div className="grid grid-cols-[minmax(0,1fr)] gap-6 lg:grid-cols-2">
        <Section title={S.DETAILS}>
          <KV
            items={[
              [S.CUSTOMER, state.party || S.CASH_CUSTOMER],
              [S.ISSUE_DATE, record.issue_date ? <bdi dir="ltr">{dmy(record.issue_date)}</bdi> : null],
              [S.DUE_DATE, record.due_date ? <bdi dir="ltr">{dmy(record.due_date)}</bdi> : null],
              [S.PAYMENT, record.payment_type ? S.PAYMENT_LABELS[record.payment_type] : null],
              ...(state.isCreditNote
                ? ([
                    [
                      S.ORIGINAL_INVOICE,
                      record.original_invoice_id ? (
                        <ButtonLink size="sm" variant="ghost" to={`/invoices/${encodeURIComponent(record.original_invoice_id)}`}>
                          <bdi dir="ltr">{record.original_invoice_reference ?? record.original_invoice_id}</bdi>
                        </ButtonLink>
                      ) : null,
                    ],
                  ] as const)
                : []),
              [S.NOTES, record.notes],
            ]}
          />
        </Section>
        <Section title={S.FIGURES}>
          <KV
            items={[
              [S.COL_SUBTOTAL, <Money key="s" value={record.subtotal} />],
              [S.COL_TAX, <Money key="t" value={record.tax_amount} />],
              [S.TOTAL, <Money key="g" value={state.total} className="font-semibold" />],
              ...(state.credited > 0 ? ([[S.CREDITED, <Money key="c" value={state.credited} />]] as const) : []),
              ...(state.remaining !== null
                ? ([
                    [S.PAID, <Money key="p" value={state.paid} />],
                    [S.REMAINING, <Money key="r" value={state.remaining} className="font-semibold" />],
                  ] as const)
                : []),
              ...(state.chequeNote ? ([[S.PENDING_CHEQUES, <Money key="q" value={record.pending_cheque_amount} />]] as const) : []),
            ]}
          />
        </Section>
      </div>

      <LinesTable lines={record.lines} />
      <RelatedBlock rows={record.related} />
      <div className="grid grid-cols-[minmax(0,1fr)] gap-6 lg:grid-cols-2">
        <JournalBlock rows={record.journal} />
        <EventsBlock title={S.HISTORY} rows={record.events} />
      </div>
      <EventsBlock title={S.ACTIVITY} rows={record.activity} />
      <PrintPreview build={async (ctx, thermal) => (await loadRenderer()).invoiceDoc(record, ctx, thermal)} />

      <CancelDialog
        open={dialog === 'cancel'}
        title={actions.cancel ?? S.CANCEL}
        onClose={() => setDialog(null)}
        onCancel={async (reason) => {
          await cancelInvoice(writes, id, reason);
          setDialog(null);
          toast.success(S.CANCELLED);
          refetch();
        }}
      />
      <ConfirmDeleteDialog
        open={dialog === 'delete'}
        title={S.DELETE_DRAFT}
        text={S.DELETE_DRAFT_TEXT}
        onClose={() => setDialog(null)}
        onDelete={() => deleteInvoice(writes, id)}
        labels={{ back: S.BACK, delete: S.DELETE, deleted: S.DELETED }}
        backTo="/invoices"
      />
      <LinkOriginalDialog
        open={dialog === 'link'}
        customerId={record.customer?.id ?? null}
        today={today}
        onClose={() => setDialog(null)}
        onLink={async (originalId) => {
          const ref = (await linkOriginal(writes, id, originalId)) ?? '';
          setDialog(null);
          const result = await submitter.submit(id, { kind: 'resend' });
          if (result.status === 'done') toast.success(S.linkedAndSent(ref));
          else {
            if (result.status === 'failed') setProblem(result.problem);
            toast.error(S.linkedNotSent(ref));
          }
          refetch();
        }}
      />
    </div>
  );
}

export function InvoiceDetail() {
  const { id } = useParams();
  const query = useInvoice(id ?? null);
  return (
    <div data-page="InvoiceDetail">
      <DetailState query={query} title={S.INVOICE_TITLE} backTo="/invoices" backLabel={S.ALL_INVOICES}>
        {() => (query.record ? <InvoicePage record={query.record} refetch={() => void query.refetch()} /> : null)}
      </DetailState>
    </div>
  );
}
