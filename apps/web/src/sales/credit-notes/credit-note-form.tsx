// A credit note against an issued invoice: the invoice's lines with their
// caps, quantities that may only go down, each line's discount as its share
// of what is left, restocking when the original moved stock, the room cap,
// and for a linked company the original's acceptance before sending.
import { Trash2 } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useCompany } from '@/core/company/company-context';
import { fieldError } from '@/core/feedback/field-error';
import { toast } from '@/core/feedback/toast-store';
import { WriteErrorBox } from '@/core/feedback/write-error-box';
import { Button, ButtonLink, Crumb, DateField, Section, useActionLock, useCompanyNavigate } from '@/core/kit';
import { PeriodLockBanner, usePeriodLock } from '@/core/period-lock';
import { ApiError } from '@/lib/api/api-error';
import { newId } from '@/lib/api/client-id';
import { buildLinesPayload, formatMoney, formatQuantity } from '@/lib/money';
import {
  NumberField,
  serverLineErrors,
  standingLineErrors,
  useLinesTaxSettings,
  useLinesTotals,
  type ServerLineErrors,
} from '@/sales/lines';
import { useSalesWrites } from '@/sales/api/sales-writes';
import { ChoiceGroup, CONTROL, Field, TEXTAREA, border } from '@/core/kit/form';
import { Money } from '@/sales/components/money';
import { useInvoiceFormSeed } from '@/sales/form/api/invoice-form-seed';
import { FormActions } from '@/sales/form/components/form-actions';
import { CompanyIncompleteNotice, FormChecks, Notice } from '@/sales/form/components/form-notices';
import { SummaryPanel } from '@/sales/form/components/summary-panel';
import { firstBlockingProblem } from '@/sales/form/logic/blocking';
import { newFormState } from '@/sales/form/logic/form-state';
import { whatHappens } from '@/sales/form/logic/what-happens';
import { zeroPriceLines, zeroPriceMessage } from '@/sales/form/logic/zero-price';
import { useFormShortcuts } from '@/sales/form/use-form-shortcuts';
import * as FS from '@/sales/form/strings';
import { isIdempotencyConflict } from '@/sales/form/logic/save-invoice';
import type { InvoiceRecord } from '@/sales/invoices/api/invoice-record';
import { invoiceDisplay } from '@/sales/invoices/logic/invoice-display';
import { receivedProblem, type ReceivedProblem } from '@/sales/jofotara/logic/submission-problem';
import { ProblemBox } from '@/sales/jofotara/components/problem-box';
import * as JS from '@/sales/jofotara/strings';
import { ammanToday } from '@/lib/dates';
import { createCreditNote } from './api/create-credit-note';
import {
  copyCreditLines,
  creditingRows,
  creditQuantityProblem,
  setCreditQuantity,
  type CreditRoom,
  type CreditRow,
} from './logic/credit-room';
import * as S from './strings';

type Intent = 'issue' | 'save';

const ROW_GRID = 'md:grid-cols-[minmax(0,2fr)_7rem_8rem_7rem_7rem_2.25rem] md:gap-3';

/** The back end's text on a row's field, while the field holds what it refused. */
function RefusedText({ text }: { text: string | undefined }) {
  return text ? <span className="text-xs text-red-600 dark:text-red-400">{text}</span> : null;
}

export function CreditNoteForm({ invoice, room }: { invoice: InvoiceRecord; room: CreditRoom }) {
  const { company, can } = useCompany();
  const navigate = useCompanyNavigate();
  const writes = useSalesWrites();
  const { seed } = useInvoiceFormSeed();
  const { settings: tax } = useLinesTaxSettings({ seed: seed?.tax, companyRegistered: company.is_sales_tax_registered });
  const registered = tax.registered;
  const linked = seed?.jofotaraLinked ?? null;
  const today = useMemo(() => ammanToday(), []);
  const original = invoiceDisplay(invoice, today);
  const originalAccepted = invoice.jofotara.status === 'approved' || invoice.jofotara.status === 'submitted';
  const warehouses = seed?.useWarehouseInSales === true;
  const restockOffered = warehouses && room.originalStockApplies;

  const [id] = useState(() => newId());
  const [restock, setRestock] = useState(true);
  const restocking = restockOffered && restock;
  const [copied, setCopied] = useState(() => copyCreditLines(invoice.lines, room, restocking, () => newId()));
  const [rows, setRows] = useState<CreditRow[]>(copied.rows);
  const [issueDate, setIssueDate] = useState(today);
  const [notes, setNotes] = useState('');
  const firstCopy = useRef(true);
  useEffect(() => {
    if (firstCopy.current) {
      firstCopy.current = false;
      return;
    }
    const next = copyCreditLines(invoice.lines, room, restocking, () => newId());
    setCopied(next);
    setRows(next.rows);
  }, [restocking, invoice.lines, room]);

  const crediting = creditingRows(rows);
  const exportDoc = invoice.invoice_locale === 'export';
  const totals = useLinesTotals(crediting, null, { registered, exportDoc });
  const lock = usePeriodLock([issueDate], { closedThrough: seed?.closedThrough });
  const originalProducts = useMemo(() => new Set(invoice.lines.map((l) => l.product_id).filter((p): p is string => !!p)), [invoice.lines]);
  const zeros = linked === true ? zeroPriceLines(crediting) : [];

  const [tried, setTried] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const [refusedLines, setRefusedLines] = useState<ServerLineErrors>({});
  const refused = standingLineErrors(refusedLines, rows);
  const [problem, setProblem] = useState<ReceivedProblem | null>(null);
  const [refusal, setRefusal] = useState<string | null>(null);
  const [running, setRunning] = useState<Intent | null>(null);
  const actionLock = useActionLock();
  const lastIntent = useRef<Intent>('save');

  const formLike = { ...newFormState(id, issueDate, { settings: tax, exportDoc }, 'x'), lines: crediting, customer: null };
  const blockingNow = () =>
    firstBlockingProblem({
      kind: 'credit_note',
      form: formLike,
      total: totals.total,
      creditRoom: room.remaining,
      creditQuantityProblem: creditQuantityProblem(rows, room, restocking, originalProducts),
      periodLocked: lock.locked,
    });
  const blocking = tried ? blockingNow() : null;
  const warnings = linked === false ? [FS.NOT_LINKED_WARNING] : [];
  const happens = whatHappens({
    kind: 'credit_note',
    credit: true,
    party: original.party,
    total: totals.total,
    linked,
    restock: restocking,
  });

  const save = async (intent: Intent) => {
    lastIntent.current = intent;
    setTried(true);
    setError(null);
    setRefusedLines({});
    setProblem(null);
    setRefusal(null);
    if (!seed || seed.companyIncomplete || blockingNow()) return;
    if (intent === 'issue' && linked === true) {
      if (!originalAccepted) {
        setRefusal(S.CANNOT_ISSUE_ORIGINAL_NOT_ACCEPTED);
        return;
      }
      const zeroText = zeroPriceMessage(zeros);
      if (zeroText) {
        setRefusal(zeroText);
        return;
      }
    }
    setRunning(intent);
    const to = `/invoices/${encodeURIComponent(id)}`;
    try {
      const answer = await createCreditNote(writes, invoice.id, {
        id,
        is_draft: intent !== 'issue',
        issue_date: issueDate,
        notes: notes.trim() === '' ? null : notes.trim(),
        ...(warehouses ? { restock_items: restocking } : {}),
        invoice_discount: null,
        lines: buildLinesPayload(crediting, null, { registered, exportDoc, clearDiscounts: true, showUnits: seed.showUnit }),
      });
      const ref = answer.reference ?? '';
      toast.success(intent === 'issue' ? FS.creditIssued(ref) : FS.CREDIT_DRAFT_SAVED);
      navigate(`/invoices/${encodeURIComponent(answer.id ?? id)}`);
    } catch (e) {
      if (isIdempotencyConflict(e)) {
        navigate(to);
        return;
      }
      const p = receivedProblem(e, Date.now());
      if (p && (p.kind === 'rejected' || p.kind === 'unknown')) {
        toast.error(p.kind === 'rejected' ? JS.REJECTED_FORM_TOAST(p.reasons[0] ?? JS.REJECTED_NO_REASON) : JS.UNKNOWN_FORM_TOAST);
        void writes.touch(['invoices']);
        navigate(to);
        return;
      }
      if (p && p.kind !== 'disabled') setProblem(p);
      else {
        setError(e);
        setRefusedLines(serverLineErrors(e, crediting));
      }
    } finally {
      setRunning(null);
    }
  };

  const start = (intent: Intent) => void actionLock.run(() => save(intent));
  const busy = actionLock.busy || running !== null;
  useFormShortcuts({ onSave: () => start('save'), onIssue: () => start('issue'), busy });

  const setQuantity = (key: string, q: number | '') => setRows((all) => all.map((r) => (r.key === key ? setCreditQuantity(r, q) : r)));
  const setPrice = (key: string, p: number | '') => setRows((all) => all.map((r) => (r.key === key ? { ...r, unit_price: p } : r)));
  const remove = (key: string) => setRows((all) => all.filter((r) => r.key !== key));
  const title = FS.creditNoteOn(original.ref);
  const incomplete = seed?.companyIncomplete === true;

  return (
    <div data-form="credit-note" className="grid grid-cols-[minmax(0,1fr)] gap-6 p-4 md:p-6">
      <div className="grid gap-2">
        <Crumb
          items={[
            { label: FS.INVOICES, to: '/invoices' },
            { label: original.ref, to: `/invoices/${encodeURIComponent(invoice.id)}` },
            { label: FS.CREDIT_NOTE_TITLE },
          ]}
        />
        <h1 className="text-xl font-bold md:text-2xl">{title}</h1>
        <p className="text-sm text-zinc-600 dark:text-zinc-400">
          {original.party} · {S.ROOM} <Money value={room.remaining} />
        </p>
      </div>

      {incomplete ? <CompanyIncompleteNotice creditNotes /> : null}
      {linked === true && !originalAccepted ? (
        <Notice
          tone="warning"
          role="alert"
          action={
            <ButtonLink size="sm" to={`/invoices/${encodeURIComponent(invoice.id)}`}>
              {JS.OPEN_ORIGINAL}
            </ButtonLink>
          }
        >
          {JS.originalNotAccepted(original.ref)}
        </Notice>
      ) : null}
      {warehouses && !room.originalStockApplies ? <Notice tone="info">{S.NO_STOCK_ORIGINAL}</Notice> : null}
      {copied.dropped.length > 0 ? <Notice tone="info">{S.droppedLines(copied.dropped.join('، '))}</Notice> : null}

      <div className="grid grid-cols-[minmax(0,1fr)] gap-6 xl:grid-cols-[minmax(0,1fr)_20rem]">
        <div className="grid min-w-0 content-start gap-6">
          <Section title={FS.DETAILS}>
            <div className="grid gap-4 sm:grid-cols-2">
              <Field label={S.ISSUE_DATE} error={error instanceof ApiError ? fieldError(error, 'issue_date') : undefined}>
                {({ id: fid, invalid }) => (
                  <DateField
                    id={fid}
                    value={issueDate}
                    onChange={setIssueDate}
                    invalid={invalid || lock.locked}
                    className={`${CONTROL} ${border(invalid || lock.locked)}`}
                  />
                )}
              </Field>
              {restockOffered ? (
                <ChoiceGroup
                  label={S.RESTOCK_LABEL}
                  value={restock ? 'yes' : 'no'}
                  onChange={(v) => setRestock(v === 'yes')}
                  choices={[
                    { value: 'yes', label: S.RESTOCK_YES },
                    { value: 'no', label: S.RESTOCK_NO },
                  ]}
                />
              ) : null}
              <div className="sm:col-span-2">
                <PeriodLockBanner state={lock} />
              </div>
            </div>
          </Section>

          <Section title={FS.LINES} description={linked === true ? S.PRICE_FIXED : undefined}>
            <div aria-hidden="true" className={`hidden px-3 pb-2 text-xs font-medium text-zinc-500 md:grid dark:text-zinc-400 ${ROW_GRID}`}>
              <span>{S.LINE}</span>
              <span>{S.QUANTITY}</span>
              <span className="text-end">{S.PRICE}</span>
              <span className="text-end">{S.DISCOUNT}</span>
              <span className="text-end">{S.NET}</span>
              <span />
            </div>
            <ul className="grid gap-3">
              {rows.map((row, i) => {
                const n = i + 1;
                const zero = zeros.includes(crediting.indexOf(row) + 1);
                return (
                  <li
                    key={row.key}
                    role="group"
                    aria-label={S.lineLabel(n)}
                    data-credit-row={row.orig_id}
                    className={`grid gap-2 rounded-xl border border-zinc-200 p-3 md:items-start dark:border-zinc-800 ${ROW_GRID}`}
                  >
                    <div className="grid min-w-0 gap-0.5">
                      <span className="font-medium">{row.description}</span>
                      <span className="text-xs text-zinc-500 dark:text-zinc-400">
                        {S.ORIGINAL_QTY} {formatQuantity(row.cn_orig_qty)}
                        {row.cn_credited_qty > 0 ? ` · ${S.CREDITED_BEFORE} ${formatQuantity(row.cn_credited_qty)}` : ''}
                        {restocking && row.product_id ? ` · ${S.returnableCap(formatQuantity(row.cn_cap))}` : ''}
                        {` · ${row.tax_rate}%`}
                      </span>
                    </div>
                    <div className="grid gap-0.5">
                      <span className="text-xs text-zinc-500 md:hidden">{S.QUANTITY}</span>
                      <NumberField
                        value={row.quantity}
                        onValue={(v) => setQuantity(row.key, v)}
                        max={row.cn_cap}
                        decimals="trim"
                        label={`${S.QUANTITY} ${S.lineLabel(n)}`}
                        invalid={!!refused[row.key]?.quantity}
                      />
                      <RefusedText text={refused[row.key]?.quantity} />
                    </div>
                    <div className="grid gap-0.5">
                      <span className="text-xs text-zinc-500 md:hidden">{S.PRICE}</span>
                      {linked === true ? (
                        <output className="flex h-9 items-center justify-end text-sm">
                          <Money value={typeof row.unit_price === 'number' ? row.unit_price : 0} />
                        </output>
                      ) : (
                        <NumberField
                          value={row.unit_price}
                          onValue={(v) => setPrice(row.key, v)}
                          label={`${S.PRICE} ${S.lineLabel(n)}`}
                          invalid={(tried && row.unit_price === '') || !!refused[row.key]?.unit_price}
                        />
                      )}
                      <RefusedText text={refused[row.key]?.unit_price} />
                      {zero ? <span className="text-xs text-red-600 dark:text-red-400">{FS.ZERO_PRICE_LINE}</span> : null}
                    </div>
                    <div className="grid gap-0.5 text-end">
                      <span className="text-xs text-zinc-500 md:hidden">{S.DISCOUNT}</span>
                      <span className="flex h-9 items-center justify-end text-sm">
                        {typeof row.disc_value === 'number' && row.disc_value > 0 ? <Money value={row.disc_value} /> : '—'}
                      </span>
                    </div>
                    <div className="grid gap-0.5 text-end">
                      <span className="text-xs text-zinc-500 md:hidden">{S.NET}</span>
                      <span className="flex h-9 items-center justify-end text-sm font-medium">
                        <Money value={totals.netByKey[row.key] ?? 0} />
                      </span>
                    </div>
                    <div className="flex items-start justify-end">
                      <Button variant="ghost" icon={Trash2} label={S.REMOVE(n)} onClick={() => remove(row.key)} />
                    </div>
                  </li>
                );
              })}
            </ul>
          </Section>

          <Section title={S.NOTES}>
            <textarea
              aria-label={S.NOTES}
              value={notes}
              onChange={(e) => setNotes(e.target.value)}
              className={`${TEXTAREA} ${border(false)}`}
            />
          </Section>
        </div>

        <aside className="grid content-start gap-4 xl:sticky xl:top-4 xl:self-start">
          <SummaryPanel
            kindLabel={FS.KIND_CREDIT}
            numbering={{ note: FS.NUMBERED_ON_ISSUE, preview: seed?.previews.credit_note ?? null }}
            totals={totals}
            registered={registered}
            happens={happens}
          />
          <FormChecks warnings={warnings} blocking={blocking ?? refusal} />
          {problem ? <ProblemBox problem={problem} canOpenSettings={can('settings.jofotara')} /> : null}
          {error ? <WriteErrorBox error={error} retrying={busy} onRetry={() => start(lastIntent.current)} /> : null}
          <FormActions
            issueLabel={linked === true ? FS.ISSUE_AND_SEND : FS.ISSUE}
            saveLabel={FS.SAVE_DRAFT}
            onIssue={() => start('issue')}
            onSave={() => start('save')}
            running={running}
            disabled={incomplete || !seed}
            keysHint={FS.KEYS_HINT_INVOICE}
          />
          <p className="text-xs text-zinc-500 dark:text-zinc-400">
            {S.ROOM} {formatMoney(room.remaining)}
          </p>
        </aside>
      </div>
    </div>
  );
}
