// The form of an invoice, a debit note or a quote: new (with its local draft)
// or an edit. Checks run in their fixed order, warnings never block, the side
// panel says what saving will do, and the save follows the sequences of
// save-invoice.ts. Ctrl+S saves, Ctrl+Enter issues.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useCompany } from '@/core/company/company-context';
import { fieldError } from '@/core/feedback/field-error';
import { toast } from '@/core/feedback/toast-store';
import { WriteErrorBox } from '@/core/feedback/write-error-box';
import { Crumb, DateField, Section, useActionLock, useCompanyNavigate } from '@/core/kit';
import { PeriodLockBanner, usePeriodLock } from '@/core/period-lock';
import { PartyPicker, readParty } from '@/core/pickers';
import { TreasuryAccountPicker } from '@/core/treasury';
import type { DraftKind } from '@/core/session/drafts';
import { WarehousePicker, useWarehouses, warehouseChoices } from '@/inventory/warehouse-picker';
import { ApiError } from '@/lib/api/api-error';
import { newId } from '@/lib/api/client-id';
import { useCompanyQuery } from '@/core/api/use-company-query';
import {
  discountFieldErrors,
  formatMoney,
  lineFieldErrors,
  MONEY_CAP_TEXT,
  moneyCapProblems,
  type EditableLine,
  type LineFieldErrors,
} from '@/lib/money';
import type { LineProduct } from '@/lib/pickers';
import {
  LinesEditor,
  mergeLineErrors,
  serverLineErrors,
  standingLineErrors,
  useLinesTaxSettings,
  useLinesTotals,
  type ServerLineErrors,
} from '@/sales/lines';
import { useSalesWrites } from '@/sales/api/sales-writes';
import { INVOICE_WRITE_TOUCHES } from '@/sales/api/resources';
import { ChoiceGroup, CONTROL, Field, TEXTAREA, border } from '@/core/kit/form';
import { createServiceSubscriptions } from '@/sales/invoices/api/invoice-actions-api';
import { useDocumentSubmit } from '@/sales/jofotara/api/submit-document';
import { ProblemBox } from '@/sales/jofotara/components/problem-box';
import type { ReceivedProblem } from '@/sales/jofotara/logic/submission-problem';
import * as JS from '@/sales/jofotara/strings';
import { REF_DRAFT } from '@/sales/invoices/strings';
import { ammanToday } from '@/lib/dates';
import { createQuote, updateQuote } from '@/sales/quotes/api/quotes-api';
import { isIdempotencyConflict, saveInvoice, type SaveApi, type SaveMemo } from './logic/save-invoice';
import { freshLineMatches, useLineHints } from './use-line-hints';
import { useFormShortcuts } from './use-form-shortcuts';
import { restoreDraft, useLocalDraft } from './use-local-draft';
import { useCustomerFigures } from './api/customer-figures';
import { createInvoice, readStoredInvoice, updateInvoice } from './api/form-writes';
import { useInvoiceFormSeed } from './api/invoice-form-seed';
import { firstBlockingProblem } from './logic/blocking';
import { dueDateFor, dueFromTerms, newFormState, type DocFormState, type InvoiceKind } from './logic/form-state';
import { invoiceCreateBody, invoicePatchBody, quoteBody } from './logic/payload';
import { subscriptionLines } from './logic/service-lines';
import { formWarnings } from './logic/warnings';
import { whatHappens } from './logic/what-happens';
import { zeroPriceLines, zeroPriceMessage } from './logic/zero-price';
import { DocDiscountField } from './components/doc-discount-field';
import { DueFields } from './components/due-fields';
import { ConfirmIssueDialog, FormActions } from './components/form-actions';
import { CompanyIncompleteNotice, DraftNotice, FormChecks, Notice } from './components/form-notices';
import { SummaryPanel } from './components/summary-panel';
import * as S from './strings';

export interface ExistingDocument {
  state: DocFormState;
  reference: string | null;
  /** A rejected or unanswered submission left it a numbered draft. */
  numberedDraft: boolean;
  /** The invoice is issued: saving patches it and never issues. */
  editIssued: boolean;
  /** What was received on it. */
  paid: number | null;
}

export interface DocumentFormProps {
  kind: 'invoice' | 'quote';
  existing?: ExistingDocument | null;
  /** `?customer=`: the customer preselected; no local draft then. */
  presetCustomerId?: string | null;
  presetType?: InvoiceKind;
}

type Intent = 'issue' | 'save';

export function DocumentForm({ kind, existing, presetCustomerId, presetType }: DocumentFormProps) {
  const { company, companyId, can } = useCompany();
  const navigate = useCompanyNavigate();
  const writes = useSalesWrites();
  const { seed, error: seedError, isLoading: seedLoading, refetch: refetchSeed } = useInvoiceFormSeed();
  const { settings: tax } = useLinesTaxSettings({ seed: seed?.tax, companyRegistered: company.is_sales_tax_registered });
  const ctx = useMemo(
    () => ({ settings: { registered: tax.registered, defaultTax: tax.defaultTax }, exportDoc: false }),
    [tax.registered, tax.defaultTax],
  );
  const quote = kind === 'quote';
  const draftKind: DraftKind = kind;
  const useDraft = !existing && !presetCustomerId;

  const [initial] = useState(() => {
    if (existing) return { state: existing.state, restored: false };
    const stored = useDraft ? restoreDraft(draftKind, companyId) : null;
    if (stored) return { state: stored, restored: true };
    const fresh = newFormState(newId(), ammanToday(), ctx, newId());
    return { state: { ...fresh, invoiceType: presetType ?? 'standard' }, restored: false };
  });
  const [form, setForm] = useState<DocFormState>(initial.state);
  const update = useCallback((patch: Partial<DocFormState>) => setForm((f) => ({ ...f, ...patch })), []);
  const draft = useLocalDraft(draftKind, companyId, form, useDraft, initial.restored);

  // ?customer=: the customer of the link, once it is read.
  const preset = useCompanyQuery<unknown>(
    'customers',
    presetCustomerId && !existing ? `customers/${encodeURIComponent(presetCustomerId)}` : null,
  );
  useEffect(() => {
    if (!preset.data) return;
    const party = readParty(preset.data);
    if (party) setForm((f) => (f.customer ? f : { ...f, customer: party }));
  }, [preset.data]);

  // A newly chosen customer brings their payment terms (30 days when none).
  const { figures } = useCustomerFigures(form.customer?.id ?? null);
  const termsFor = useRef<string | null>(initial.state.customer?.id ?? null);
  useEffect(() => {
    if (quote || !figures || !form.customer || termsFor.current === form.customer.id) return;
    termsFor.current = form.customer.id;
    setForm((f) => ({ ...f, ...dueFromTerms(f.issueDate, figures.payment_terms) }));
  }, [quote, figures, form.customer]);

  const { warehouses } = useWarehouses();
  const activeWarehouses = warehouses ? warehouseChoices(warehouses) : [];
  const useWarehouse = !quote && seed?.useWarehouseInSales === true;
  const severalWarehouses = useWarehouse && activeWarehouses.length > 1;

  const registered = tax.registered;
  const exportDoc = registered && form.locale === 'export';
  const discountInput = form.docDisc;
  const totals = useLinesTotals(form.lines, discountInput, { registered, exportDoc });
  const seedProducts = seed?.products ?? [];
  const hints = useLineHints(form.lines, seedProducts);
  const editIssued = existing?.editIssued === true;
  const loadedDate = existing?.editIssued ? existing.state.issueDate : null;
  const lock = usePeriodLock(loadedDate ? [loadedDate, form.issueDate] : [form.issueDate], { closedThrough: seed?.closedThrough });
  const linked = seed?.jofotaraLinked ?? null;
  const issues = kind === 'invoice' && !editIssued;
  const zeros = useMemo(() => (kind === 'invoice' && linked === true ? zeroPriceLines(form.lines) : []), [kind, linked, form.lines]);

  const [tried, setTried] = useState(false);
  const [freshMatches, setFreshMatches] = useState<Record<string, LineProduct>>({});
  const [error, setError] = useState<unknown>(null);
  const [refusedLines, setRefusedLines] = useState<ServerLineErrors>({});
  const [problem, setProblem] = useState<ReceivedProblem | null>(null);
  const [issueRefusal, setIssueRefusal] = useState<string | null>(null);
  const [confirming, setConfirming] = useState(false);
  const [running, setRunning] = useState<Intent | null>(null);
  const actionLock = useActionLock();
  const memo = useRef<SaveMemo>({ state: existing ? 'created' : 'new' });
  const submitter = useDocumentSubmit();

  const blockingInput = {
    kind: quote ? ('quote' as const) : ('invoice' as const),
    form,
    total: totals.total,
    unlinkedMatches: freshMatches,
    periodLocked: lock.locked,
    paidOnEdit: editIssued ? existing?.paid : null,
  };
  const blocking = tried ? firstBlockingProblem(blockingInput) : null;
  const companyIncompleteAnswer = error instanceof ApiError && error.code === 'company_incomplete';
  const warnings = [
    ...formWarnings({
      kind: quote ? 'quote' : 'invoice',
      credit: form.paymentType === 'credit',
      customer: figures,
      total: totals.total,
      linked,
    }),
    ...(companyIncompleteAnswer ? [S.COMPANY_INCOMPLETE_ANSWER] : []),
  ];
  const happens = whatHappens({
    kind: quote ? 'quote' : form.invoiceType === 'debit_note' ? 'debit_note' : 'invoice',
    editIssued,
    credit: form.paymentType === 'credit',
    party: form.customer?.name ?? null,
    total: totals.total,
    linked,
  });

  const lineErrors = useMemo(() => {
    const own = tried ? lineFieldErrors(form.lines, discountInput) : {};
    const out: Record<string, LineFieldErrors> = mergeLineErrors(own, standingLineErrors(refusedLines, form.lines));
    for (const n of zeros) {
      const line = form.lines[n - 1];
      if (line) out[line.key] = { unit_price: S.ZERO_PRICE_LINE, ...out[line.key] };
    }
    return out;
  }, [tried, form.lines, discountInput, zeros, refusedLines]);
  const docDiscountError = tried ? discountFieldErrors(form.lines, discountInput).document : null;
  const totalsError = tried && moneyCapProblems(form.lines, discountInput).totals ? MONEY_CAP_TEXT : null;

  const api: SaveApi = {
    create: (body) => createInvoice(writes, body),
    update: (id, body) => updateInvoice(writes, id, body),
    read: (id) => readStoredInvoice(writes, id),
    issue: (id) => submitter.submit(id, { kind: 'issue' }),
  };
  const payloadOptions = { registered, showUnits: seed?.showUnit === true, sendWarehouse: severalWarehouses, editing: existing != null };

  const subscriptions = async (id: string) => {
    if (quote || form.invoiceType !== 'standard') return;
    const lines = subscriptionLines(form.lines);
    if (lines.length === 0) return;
    try {
      await createServiceSubscriptions(writes, id, lines);
    } catch (e) {
      console.warn('subscriptions not created', e);
      toast.error(S.SUBSCRIPTIONS_FAILED);
    }
  };

  const saveQuote = async () => {
    const options = { registered, showUnits: payloadOptions.showUnits, editing: existing != null };
    let id = form.id;
    let reference: string | null;
    if (existing || memo.current.state === 'created') {
      reference = (await updateQuote(writes, form.id, quoteBody(form, options, false))).reference;
    } else {
      try {
        const created = await createQuote(writes, quoteBody(form, options, true));
        id = created.id ?? form.id;
        reference = created.reference;
      } catch (e) {
        if (!isIdempotencyConflict(e)) throw e;
        reference = (await updateQuote(writes, form.id, quoteBody(form, options, false))).reference;
      }
      memo.current.state = 'created';
    }
    toast.success(S.quoteSaved(reference ?? existing?.reference ?? ''));
    draft.clear();
    navigate(`/quotes/${encodeURIComponent(id)}`);
  };

  const saveInvoiceNow = async (intent: Intent) => {
    const outcome = await saveInvoice(
      {
        intent: intent === 'issue' ? 'issue' : 'draft',
        id: form.id,
        existing: existing != null,
        editIssued,
        credit: form.paymentType === 'credit',
        createBody: (isDraft) => invoiceCreateBody(form, isDraft, payloadOptions),
        patchBody: () => invoicePatchBody(form, payloadOptions),
        now: () => Date.now(),
      },
      api,
      memo.current,
    );
    void writes.touch(INVOICE_WRITE_TOUCHES);
    const to = `/invoices/${encodeURIComponent(outcome.id)}`;
    if (outcome.problem) {
      const p = outcome.problem;
      if (p.kind === 'rejected' || p.kind === 'unknown') {
        toast.error(p.kind === 'rejected' ? JS.REJECTED_FORM_TOAST(p.reasons[0] ?? JS.REJECTED_NO_REASON) : JS.UNKNOWN_FORM_TOAST);
        if (outcome.created) await subscriptions(outcome.id);
        draft.clear();
        if (existing && p.kind === 'rejected') setProblem(p);
        else navigate(to);
        return;
      }
      if (outcome.created) draft.clear();
      setProblem(p);
      return;
    }
    if (outcome.issued) toast.success(S.issuedToast(outcome.reference ?? '') + (linked === true ? S.SENT_SUFFIX : ''));
    else toast.success(editIssued || existing ? S.CHANGES_SAVED : S.DRAFT_SAVED);
    if (outcome.created) await subscriptions(outcome.id);
    draft.clear();
    navigate(to);
  };

  const lastIntent = useRef<Intent>('save');
  const save = async (intent: Intent, confirmed = false) => {
    lastIntent.current = intent;
    setTried(true);
    setError(null);
    setRefusedLines({});
    setProblem(null);
    setIssueRefusal(null);
    if (!seed || seed.companyIncomplete) return;
    const matches = companyId ? await freshLineMatches(companyId, form.lines, seedProducts) : {};
    setFreshMatches(matches);
    if (firstBlockingProblem({ ...blockingInput, unlinkedMatches: matches })) return;
    if (intent === 'issue' && issues && linked === true) {
      const zeroText = zeroPriceMessage(zeros);
      if (zeroText) {
        setIssueRefusal(zeroText);
        return;
      }
      if (!confirmed) {
        setConfirming(true);
        return;
      }
    }
    setRunning(intent);
    try {
      if (quote) await saveQuote();
      else await saveInvoiceNow(intent);
    } catch (e) {
      setError(e);
      setRefusedLines(serverLineErrors(e, form.lines));
    } finally {
      setRunning(null);
    }
  };

  const start = (intent: Intent, confirmed = false) => void actionLock.run(() => save(intent, confirmed));
  const busy = actionLock.busy || running !== null;
  useFormShortcuts({
    onSave: () => start('save'),
    onIssue: issues ? () => start('issue') : undefined,
    busy,
  });

  const title = quote
    ? existing
      ? S.editQuoteTitle(existing.reference ?? '')
      : S.NEW_QUOTE_TITLE
    : existing
      ? existing.numberedDraft
        ? S.fixTitle(existing.reference ?? '')
        : editIssued
          ? S.editIssuedTitle(existing.reference ?? '')
          : S.EDIT_DRAFT_TITLE
      : form.invoiceType === 'debit_note'
        ? S.NEW_DEBIT_TITLE
        : S.NEW_INVOICE_TITLE;
  const kindLabel = quote
    ? S.KIND_QUOTE
    : form.invoiceType === 'debit_note'
      ? S.KIND_DEBIT
      : registered
        ? S.KIND_TAX_INVOICE
        : S.KIND_INVOICE;
  const preview = quote ? (seed?.previews.quote ?? null) : (seed?.previews.invoice ?? null);
  const numbering =
    existing?.reference && !existing.reference.startsWith('DRAFT-') && existing.reference !== REF_DRAFT
      ? { reference: existing.reference }
      : { note: quote ? S.NUMBERED_ON_SAVE : S.NUMBERED_ON_ISSUE, preview };
  const issueLabel = issues ? (linked === true ? S.ISSUE_AND_SEND : S.ISSUE) : null;
  const saveLabel = quote ? S.SAVE_QUOTE : editIssued ? S.SAVE_CHANGES : S.SAVE_DRAFT;
  const incomplete = seed?.companyIncomplete === true;
  const err = (name: string) => (error instanceof ApiError ? fieldError(error, name) : undefined);
  const customerError =
    err('customer_id') ??
    (tried && !form.customer && (quote || form.paymentType === 'credit')
      ? quote
        ? S.QUOTE_NEEDS_CUSTOMER
        : S.CREDIT_NEEDS_CUSTOMER
      : undefined);

  const resetDraft = () => {
    const fresh = { ...newFormState(newId(), ammanToday(), ctx, newId()), invoiceType: presetType ?? 'standard' };
    draft.restart(fresh);
    termsFor.current = null;
    setForm(fresh);
    memo.current = { state: 'new' };
  };

  return (
    <div data-form={quote ? 'quote' : 'invoice'} className="grid grid-cols-[minmax(0,1fr)] gap-6 p-4 md:p-6">
      <div className="grid gap-2">
        <Crumb items={[{ label: quote ? S.QUOTES : S.INVOICES, to: quote ? '/quotes' : '/invoices' }, { label: title }]} />
        <h1 className="text-xl font-bold md:text-2xl">{title}</h1>
        <DraftNotice notice={useDraft ? draft.notice : null} onDiscard={resetDraft} />
      </div>

      {incomplete ? <CompanyIncompleteNotice /> : null}
      {seedError && !seed ? <WriteErrorBox error={seedError} onRetry={() => void refetchSeed()} /> : null}
      {editIssued ? (
        <Notice tone="info">
          {S.EDIT_ISSUED_NOTICE}
          {existing?.paid && existing.paid > 0 ? <> {S.editPaidNotice(formatMoney(existing.paid))}</> : null}
        </Notice>
      ) : null}

      {/* The side panel goes beside the form from 2xl; the lines editor lays out by its own width. */}
      <div className="grid grid-cols-[minmax(0,1fr)] gap-6 2xl:grid-cols-[minmax(0,1fr)_20rem]">
        <div className="grid min-w-0 content-start gap-6">
          <Section title={quote ? S.KIND_QUOTE : kindLabel}>
            <div className="grid gap-4 sm:grid-cols-2">
              <Field label={S.CUSTOMER} error={customerError} className="sm:col-span-2">
                {({ id }) => (
                  <PartyPicker
                    id={id}
                    kind="customer"
                    label={S.CUSTOMER}
                    value={form.customer}
                    onChange={(c) => update({ customer: c })}
                    allowCash={!quote}
                    invalid={!!customerError}
                    onQuickAdd={can('customers.create') ? undefined : null}
                    seed={seed && seed.customers.length > 0 ? seed.customers : undefined}
                  />
                )}
              </Field>
              {!quote && !existing ? (
                <div className="sm:col-span-2">
                  <ChoiceGroup
                    label={S.DOC_TYPE}
                    value={form.invoiceType}
                    onChange={(v) => update({ invoiceType: v })}
                    choices={[
                      { value: 'standard', label: S.DOC_TYPE_STANDARD },
                      { value: 'debit_note', label: S.DOC_TYPE_DEBIT },
                    ]}
                  />
                </div>
              ) : null}
              <Field label={S.ISSUE_DATE} error={err('issue_date')}>
                {({ id, describedBy, invalid }) => (
                  <DateField
                    id={id}
                    value={form.issueDate}
                    describedBy={describedBy}
                    invalid={invalid || lock.locked}
                    onChange={(issueDate) => {
                      setForm((f) => ({ ...f, issueDate, dueDate: dueDateFor(issueDate, f.dueDays, f.dueDate) }));
                    }}
                    className={`${CONTROL} ${border(invalid || lock.locked)}`}
                  />
                )}
              </Field>
              {quote || form.paymentType === 'credit' ? (
                <DueFields
                  quote={quote}
                  issueDate={form.issueDate}
                  dueDays={form.dueDays}
                  dueDate={form.dueDate}
                  onChange={update}
                  error={err(quote ? 'expiry_date' : 'due_date')}
                />
              ) : null}
              <div className="sm:col-span-2">
                <PeriodLockBanner state={lock} />
              </div>
              {!quote ? (
                <>
                  <div className="sm:col-span-2">
                    <ChoiceGroup
                      label={S.PAYMENT}
                      value={form.paymentType}
                      onChange={(v) => update({ paymentType: v, cashAccount: null })}
                      choices={[
                        { value: 'credit', label: S.PAY_CREDIT },
                        { value: 'cash', label: S.PAY_CASH },
                        { value: 'bank', label: S.PAY_BANK },
                      ]}
                    />
                  </div>
                  {form.paymentType !== 'credit' ? (
                    <Field
                      label={form.paymentType === 'bank' ? S.BANK_ACCOUNT : S.CASH_BOX}
                      error={err('cash_account_id') ?? (tried && !form.cashAccount ? S.PICK_ACCOUNT : undefined)}
                      className="sm:col-span-2"
                    >
                      {({ id, invalid }) => (
                        <TreasuryAccountPicker
                          id={id}
                          kind={form.paymentType === 'bank' ? 'bank' : 'cash'}
                          value={form.cashAccount}
                          invalid={invalid}
                          onChange={(accountId) => setForm((f) => (f.cashAccount === accountId ? f : { ...f, cashAccount: accountId }))}
                        />
                      )}
                    </Field>
                  ) : null}
                </>
              ) : null}
            </div>
          </Section>

          <Section title={S.LINES}>
            <div className="grid gap-4">
              <LinesEditor
                lines={form.lines}
                onChange={(lines: EditableLine[]) => update({ lines })}
                tax={tax}
                exportDoc={exportDoc}
                inclusive={form.incl}
                onInclusiveChange={(incl) => update({ incl })}
                totals={totals}
                errors={lineErrors}
                showUnits={seed?.showUnit === true}
                showServiceExtras={!quote && form.invoiceType === 'standard'}
                hints={hints}
                warehouseId={useWarehouse ? form.warehouse : null}
                seedProducts={seedProducts}
              />
              <DocDiscountField
                quote={quote}
                value={form.docDisc}
                onChange={(docDisc) => update({ docDisc })}
                error={docDiscountError ?? err('invoice_discount')}
              />
            </div>
          </Section>

          <details className="group rounded-xl border border-zinc-200 bg-white dark:border-zinc-800 dark:bg-zinc-900">
            <summary className="cursor-pointer list-none rounded-xl px-4 py-3 text-sm font-semibold focus-visible:outline-2 focus-visible:outline-brand-600 md:px-5">
              {S.MORE_DETAILS}
            </summary>
            <div className="grid gap-4 px-4 pb-4 sm:grid-cols-2 md:px-5">
              {!quote && registered ? (
                <div className="sm:col-span-2">
                  <ChoiceGroup
                    label={S.LOCALE}
                    value={form.locale}
                    onChange={(locale) => update({ locale })}
                    choices={[
                      { value: 'local', label: S.LOCALE_LOCAL },
                      { value: 'export', label: S.LOCALE_EXPORT, hint: S.EXPORT_ZERO_NOTE },
                    ]}
                  />
                </div>
              ) : null}
              {severalWarehouses ? (
                <Field label={S.WAREHOUSE} error={err('warehouse_id')}>
                  {({ id, invalid }) => (
                    <WarehousePicker
                      id={id}
                      value={form.warehouse}
                      invalid={invalid}
                      onChange={(w) => setForm((f) => (f.warehouse === w ? f : { ...f, warehouse: w }))}
                    />
                  )}
                </Field>
              ) : null}
              {quote ? (
                <Field label={S.TERMS} className="sm:col-span-2">
                  {({ id }) => (
                    <textarea
                      id={id}
                      value={form.terms}
                      onChange={(e) => update({ terms: e.target.value })}
                      className={`${TEXTAREA} ${border(false)}`}
                    />
                  )}
                </Field>
              ) : null}
              <Field label={S.NOTES} className="sm:col-span-2" hint={seed?.footerNote ?? undefined}>
                {({ id, describedBy }) => (
                  <textarea
                    id={id}
                    value={form.notes}
                    aria-describedby={describedBy}
                    onChange={(e) => update({ notes: e.target.value })}
                    className={`${TEXTAREA} ${border(false)}`}
                  />
                )}
              </Field>
            </div>
          </details>
        </div>

        <aside className="grid content-start gap-4 2xl:sticky 2xl:top-4 2xl:self-start">
          <SummaryPanel
            kindLabel={kindLabel}
            numbering={numbering}
            totals={totals}
            registered={registered}
            happens={happens}
            totalsError={totalsError}
          />
          <FormChecks warnings={warnings} blocking={blocking ?? issueRefusal} />
          {problem ? <ProblemBox problem={problem} canOpenSettings={can('settings.jofotara')} /> : null}
          {error && !companyIncompleteAnswer && !(error instanceof ApiError && error.code === 'jofotara_disabled' && problem) ? (
            <WriteErrorBox error={error} retrying={busy} onRetry={() => start(lastIntent.current, true)} />
          ) : null}
          <FormActions
            issueLabel={issueLabel}
            saveLabel={saveLabel}
            onIssue={() => start('issue')}
            onSave={() => start('save')}
            running={running}
            disabled={incomplete || seedLoading || !seed}
            keysHint={issues ? S.KEYS_HINT_INVOICE : S.KEYS_HINT_SAVE}
          />
        </aside>
      </div>

      <ConfirmIssueDialog
        open={confirming}
        onClose={() => setConfirming(false)}
        onConfirm={() => {
          setConfirming(false);
          start('issue', true);
        }}
      />
    </div>
  );
}
