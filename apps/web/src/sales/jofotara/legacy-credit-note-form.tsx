// The credit note for an invoice outside this system. The request id is made
// when the page opens; once a send may have reached the back end (no answer,
// busy) or came back rejected or unknown, the form locks on what was sent, so
// a retry can never replay different content under the same id.
import { ExternalLink, Plus, Send, Trash2 } from 'lucide-react';
import { useRef, useState, type ReactNode } from 'react';
import { useCompany } from '@/core/company/company-context';
import { fieldError } from '@/core/feedback/field-error';
import { toast } from '@/core/feedback/toast-store';
import { WriteErrorBox } from '@/core/feedback/write-error-box';
import { Button, ButtonLink, DateField, Section, Tick } from '@/core/kit';
import { PartyPicker } from '@/core/pickers';
import { ApiError } from '@/lib/api/api-error';
import { newId } from '@/lib/api/client-id';
import { NumberField, useLinesTaxSettings } from '@/sales/lines';
import { useSalesWrites } from '@/sales/api/sales-writes';
import { ChoiceGroup, CONTROL, Field, TEXTAREA, border } from '@/core/kit/form';
import { Money } from '@/sales/components/money';
import { ammanToday } from '@/lib/dates';
import { sendLegacyCreditNote, type LegacyAnswer } from './api/legacy-credit-note-api';
import { ProblemBox } from './components/problem-box';
import { QrImage } from './components/qr-image';
import {
  LEGACY_RATES,
  legacyBody,
  legacyFieldErrors,
  legacyLineTotal,
  legacyProblem,
  legacyTotal,
  type LegacyForm,
  type LegacyLine,
} from './logic/legacy-credit-note';
import { keepsRequestId } from './logic/request-id';
import { receivedProblem, type ReceivedProblem } from './logic/submission-problem';
import * as S from './strings';

function emptyLine(rate: number): LegacyLine {
  return { key: newId(), description: '', quantity: 1, price: '', rate };
}

function initialForm(rate: number): LegacyForm {
  return {
    kind: 'invoice',
    originalRef: '',
    originalUuid: '',
    originalTotal: '',
    date: ammanToday(),
    refMode: 'auto',
    manualRef: '',
    customerMode: 'picked',
    customer: null,
    customerName: '',
    customerTax: '',
    lines: [emptyLine(rate)],
    noPost: false,
    noPostReason: '',
  };
}

type Lock = null | 'retry' | 'saved';

const LINE_GRID = 'sm:grid-cols-[minmax(0,2fr)_6rem_8rem_7rem_7rem_2.25rem]';

/** A field's caption on phones; wider screens have the header row. */
function Caption(props: { text: string; children: ReactNode }) {
  return (
    <div className="grid gap-0.5">
      <span className="text-xs text-zinc-500 sm:hidden dark:text-zinc-400">{props.text}</span>
      {props.children}
    </div>
  );
}

export function LegacyCreditNoteForm() {
  const { company, can } = useCompany();
  const writes = useSalesWrites();
  const { settings } = useLinesTaxSettings({ companyRegistered: company.is_sales_tax_registered });
  const defaultRate = settings.registered ? 16 : 0;
  const [requestId, setRequestId] = useState(() => newId());
  const [form, setForm] = useState<LegacyForm>(() => initialForm(defaultRate));
  const [tried, setTried] = useState(false);
  const [lock, setLock] = useState<Lock>(null);
  const [error, setError] = useState<unknown>(null);
  const [problem, setProblem] = useState<ReceivedProblem | null>(null);
  const [result, setResult] = useState<LegacyAnswer | null>(null);
  const [sending, setSending] = useState(false);
  // What went out under this request id; a locked form only ever resends it.
  const sent = useRef<Record<string, unknown> | null>(null);

  const update = (patch: Partial<LegacyForm>) => setForm((f) => ({ ...f, ...patch }));
  const setLine = (key: string, patch: Partial<LegacyLine>) =>
    setForm((f) => ({ ...f, lines: f.lines.map((l) => (l.key === key ? { ...l, ...patch } : l)) }));
  const problemText = tried ? legacyProblem(form) : null;
  const fields = tried ? legacyFieldErrors(form) : {};
  const locked = lock !== null || result !== null;
  const apiField = (name: string) => (error instanceof ApiError ? fieldError(error, name) : undefined);

  const send = async () => {
    setTried(true);
    if (!lock && legacyProblem(form)) return;
    const body = lock === 'retry' && sent.current ? sent.current : legacyBody(form, requestId);
    sent.current = body;
    setSending(true);
    setError(null);
    setProblem(null);
    try {
      const answer = await sendLegacyCreditNote(writes, body);
      setResult(answer);
      setLock(null);
      toast.success(answer.replayed ? S.LEGACY_REPLAYED_TOAST : S.LEGACY_SENT_TOAST);
    } catch (e) {
      const p = receivedProblem(e, Date.now());
      if (p && (p.kind === 'rejected' || p.kind === 'unknown')) {
        setProblem(p);
        setLock('saved');
      } else if ((p && p.kind === 'busy') || keepsRequestId(e)) {
        if (p) setProblem(p);
        else setError(e);
        setLock('retry');
      } else {
        if (p && p.kind !== 'disabled') setProblem(p);
        else setError(e);
        // Nothing was taken under this id: the form stays open and the next send is built afresh.
        sent.current = null;
      }
    } finally {
      setSending(false);
    }
  };

  const startOver = () => {
    setRequestId(newId());
    setForm(initialForm(defaultRate));
    setTried(false);
    setLock(null);
    setError(null);
    setProblem(null);
    setResult(null);
    sent.current = null;
  };

  if (result) {
    const noteId = result.id ?? requestId;
    return (
      <Section title={result.jofotaraStatus === 'approved' ? S.RESULT_APPROVED : S.RESULT_PENDING}>
        <div data-legacy-result={result.jofotaraStatus ?? 'pending'} className="flex flex-wrap items-start gap-4 text-sm">
          <div className="grid min-w-0 flex-1 gap-2">
            {result.reference ? (
              <p>
                {S.RESULT_NUMBER}:{' '}
                <bdi dir="ltr" className="font-semibold">
                  {result.reference}
                </bdi>
              </p>
            ) : null}
            {result.replayed ? <p>{S.RESULT_REPLAYED}</p> : null}
            <div className="flex flex-wrap gap-2">
              <ButtonLink to={`/invoices/${encodeURIComponent(noteId)}`} variant="primary" icon={ExternalLink}>
                {S.OPEN_NOTE}
              </ButtonLink>
              <Button onClick={startOver}>{S.NEW_LEGACY}</Button>
            </div>
          </div>
          {result.qr ? <QrImage value={result.qr} alt={S.QR_ALT} /> : null}
        </div>
      </Section>
    );
  }

  return (
    <Section title={S.LEGACY_TITLE} description={S.RECORDED_AFTER}>
      <fieldset disabled={locked} className="grid gap-4">
        <div className="grid gap-4 sm:grid-cols-2">
          <div className="sm:col-span-2">
            <ChoiceGroup
              label={S.ORIGINAL_KIND}
              value={form.kind}
              onChange={(kind) => update({ kind })}
              choices={[
                { value: 'invoice', label: S.ORIGINAL_KIND_INVOICE },
                { value: 'pos', label: S.ORIGINAL_KIND_POS },
              ]}
            />
          </div>
          <Field
            label={S.ORIGINAL_REF}
            hint={fields.ref ? undefined : S.ORIGINAL_REF_HINT}
            error={fields.ref ?? apiField('original_invoice_reference')}
          >
            {({ id, describedBy, invalid }) => (
              <input
                id={id}
                dir="ltr"
                value={form.originalRef}
                aria-describedby={describedBy}
                aria-invalid={invalid || undefined}
                onChange={(e) => update({ originalRef: e.target.value })}
                className={`${CONTROL} ${border(invalid)}`}
              />
            )}
          </Field>
          <Field
            label={S.ORIGINAL_UUID}
            hint={fields.uuid ? undefined : S.ORIGINAL_UUID_HINT}
            error={fields.uuid ?? apiField('original_invoice_uuid')}
          >
            {({ id, describedBy, invalid }) => (
              <input
                id={id}
                dir="ltr"
                value={form.originalUuid}
                maxLength={36}
                aria-describedby={describedBy}
                aria-invalid={invalid || undefined}
                onChange={(e) => update({ originalUuid: e.target.value })}
                className={`${CONTROL} ${border(invalid)} font-mono`}
              />
            )}
          </Field>
          <Field label={S.ORIGINAL_TOTAL} hint={S.ORIGINAL_TOTAL_HINT}>
            {({ id }) => (
              <NumberField
                value={form.originalTotal}
                onValue={(v) => update({ originalTotal: v })}
                label={S.ORIGINAL_TOTAL}
                inputAttrs={{ id }}
              />
            )}
          </Field>
          <Field label={S.CN_DATE} error={apiField('issue_date')}>
            {({ id, invalid }) => (
              <DateField
                id={id}
                value={form.date}
                invalid={invalid}
                onChange={(date) => update({ date })}
                className={`${CONTROL} ${border(invalid)}`}
              />
            )}
          </Field>
          <div className="grid gap-2 sm:col-span-2">
            <ChoiceGroup
              label={S.NUMBERING}
              value={form.refMode}
              onChange={(refMode) => update({ refMode })}
              choices={[
                { value: 'auto', label: S.NUMBERING_AUTO, hint: S.NUMBERING_AUTO_HINT },
                { value: 'manual', label: S.NUMBERING_MANUAL },
              ]}
            />
            {form.refMode === 'manual' ? (
              <Field label={S.CN_NUMBER} error={apiField('credit_note_reference')}>
                {({ id, invalid }) => (
                  <input
                    id={id}
                    dir="ltr"
                    value={form.manualRef}
                    onChange={(e) => update({ manualRef: e.target.value })}
                    className={`${CONTROL} ${border(invalid)} max-w-xs`}
                  />
                )}
              </Field>
            ) : null}
          </div>
          <div className="grid gap-2 sm:col-span-2">
            <ChoiceGroup
              label={S.CUSTOMER}
              value={form.customerMode}
              onChange={(customerMode) => update({ customerMode })}
              choices={[
                { value: 'picked', label: S.CUSTOMER_PICKED },
                { value: 'free', label: S.CUSTOMER_FREE },
              ]}
            />
            {form.customerMode === 'picked' ? (
              <PartyPicker
                kind="customer"
                label={S.CUSTOMER}
                value={form.customer}
                onChange={(customer) => update({ customer })}
                disabled={locked}
              />
            ) : (
              <div className="grid gap-3 sm:grid-cols-2">
                <Field label={S.CUSTOMER_NAME}>
                  {({ id }) => (
                    <input
                      id={id}
                      value={form.customerName}
                      onChange={(e) => update({ customerName: e.target.value })}
                      className={`${CONTROL} ${border(false)}`}
                    />
                  )}
                </Field>
                <Field label={S.CUSTOMER_TAX}>
                  {({ id }) => (
                    <input
                      id={id}
                      dir="ltr"
                      value={form.customerTax}
                      onChange={(e) => update({ customerTax: e.target.value })}
                      className={`${CONTROL} ${border(false)}`}
                    />
                  )}
                </Field>
              </div>
            )}
          </div>
        </div>

        <div className="grid gap-2">
          <p className="text-sm font-medium">{S.LINES}</p>
          <div aria-hidden="true" className={`hidden px-3 text-xs font-medium text-zinc-500 sm:grid dark:text-zinc-400 ${LINE_GRID}`}>
            <span>{S.LINE_DESCRIPTION}</span>
            <span>{S.LINE_QUANTITY}</span>
            <span>{S.LINE_PRICE}</span>
            <span>{S.LINE_RATE}</span>
            <span className="text-end">{S.LINE_TOTAL}</span>
            <span />
          </div>
          {form.lines.map((line, i) => {
            const n = i + 1;
            return (
              <div
                key={line.key}
                role="group"
                aria-label={S.lineLabel(n)}
                className={`grid gap-2 rounded-xl border border-zinc-200 p-3 sm:items-center dark:border-zinc-800 ${LINE_GRID}`}
              >
                <input
                  aria-label={`${S.LINE_DESCRIPTION} ${S.lineLabel(n)}`}
                  placeholder={S.LINE_DESCRIPTION}
                  value={line.description}
                  onChange={(e) => setLine(line.key, { description: e.target.value })}
                  className={`${CONTROL} ${border(false)}`}
                />
                <Caption text={S.LINE_QUANTITY}>
                  <NumberField
                    value={line.quantity}
                    onValue={(v) => setLine(line.key, { quantity: v })}
                    decimals="trim"
                    label={`${S.LINE_QUANTITY} ${S.lineLabel(n)}`}
                  />
                </Caption>
                <Caption text={S.LINE_PRICE}>
                  <NumberField
                    value={line.price}
                    onValue={(v) => setLine(line.key, { price: v })}
                    label={`${S.LINE_PRICE} ${S.lineLabel(n)}`}
                  />
                </Caption>
                <Caption text={S.LINE_RATE}>
                  <select
                    aria-label={`${S.LINE_RATE} ${S.lineLabel(n)}`}
                    value={line.rate}
                    onChange={(e) => setLine(line.key, { rate: Number(e.target.value) })}
                    className={`${CONTROL} ${border(false)} px-2`}
                  >
                    {LEGACY_RATES.map((r) => (
                      <option key={r} value={r}>{`${r}%`}</option>
                    ))}
                  </select>
                </Caption>
                <Caption text={S.LINE_TOTAL}>
                  <span className="text-end text-sm font-medium sm:flex sm:h-9 sm:items-center sm:justify-end">
                    <Money value={legacyLineTotal(line)} />
                  </span>
                </Caption>
                <Button
                  variant="ghost"
                  icon={Trash2}
                  label={S.REMOVE_LINE(n)}
                  onClick={() =>
                    setForm((f) => ({
                      ...f,
                      lines: f.lines.length > 1 ? f.lines.filter((l) => l.key !== line.key) : [emptyLine(defaultRate)],
                    }))
                  }
                />
              </div>
            );
          })}
          <div className="flex flex-wrap items-center justify-between gap-2">
            <Button size="sm" icon={Plus} onClick={() => setForm((f) => ({ ...f, lines: [...f.lines, emptyLine(defaultRate)] }))}>
              {S.ADD_LINE}
            </Button>
            <p className="text-sm font-semibold">
              {S.TOTAL} <Money value={legacyTotal(form.lines)} />
            </p>
          </div>
        </div>

        <div className="grid gap-2">
          <Tick checked={form.noPost} onChange={(noPost) => update({ noPost })} label={S.NO_POST} />
          {form.noPost ? (
            <Field label={S.NO_POST_REASON} error={apiField('no_post_reason')}>
              {({ id, invalid }) => (
                <textarea
                  id={id}
                  value={form.noPostReason}
                  onChange={(e) => update({ noPostReason: e.target.value })}
                  className={`${TEXTAREA} ${border(invalid)}`}
                />
              )}
            </Field>
          ) : null}
        </div>
      </fieldset>

      <div className="mt-4 grid gap-3">
        {problemText && !locked ? (
          <p
            role="alert"
            className="rounded-lg border border-red-300 bg-red-50 px-3 py-2 text-sm text-red-800 dark:border-red-800 dark:bg-red-950 dark:text-red-200"
          >
            {problemText}
          </p>
        ) : null}
        {lock === 'saved' ? (
          <p
            role="status"
            className="flex flex-wrap items-center gap-2 rounded-lg bg-amber-50 px-3 py-2 text-sm text-amber-900 dark:bg-amber-400/10 dark:text-amber-200"
          >
            {S.LEGACY_LOCKED}
            <ButtonLink size="sm" to={`/invoices/${encodeURIComponent(requestId)}`} icon={ExternalLink}>
              {S.OPEN_NOTE}
            </ButtonLink>
          </p>
        ) : null}
        {lock === 'retry' ? (
          <p role="status" className="rounded-lg bg-amber-50 px-3 py-2 text-sm text-amber-900 dark:bg-amber-400/10 dark:text-amber-200">
            {S.LEGACY_RETRY_SAME}
          </p>
        ) : null}
        {problem ? <ProblemBox problem={problem} canOpenSettings={can('settings.jofotara')} /> : null}
        {error ? <WriteErrorBox error={error} /> : null}
        {lock !== 'saved' ? (
          <div>
            <Button variant="primary" icon={Send} busy={sending} onClick={() => void send()} data-action="legacy-send">
              {S.SEND}
            </Button>
          </div>
        ) : null}
      </div>
    </Section>
  );
}
