// The invoice page's lower blocks: lines, related documents, history, journal
// lines and activity, each read from the record with small readers.
import { AppLink } from '@/core/routing/app-link';
import { FOCUS_RING, Section } from '@/core/kit';
import { ammanDateTime, dmy } from '@/lib/dates';
import { formatQuantity } from '@/lib/money';
import { Money } from '@/sales/components/money';
import { idOf, listOf, numOf, rec, textOf, type Rec } from '@/lib/read';
import type { InvoiceLine } from '../logic/invoice-record';
import * as S from '../strings';

const TH = 'px-3 py-2 font-medium whitespace-nowrap';
const TD = 'px-3 py-2 align-top';

export function LinesTable({ lines }: { lines: readonly InvoiceLine[] }) {
  const discounted = lines.some((l) => l.discount_amount > 0);
  return (
    <Section title={S.LINES} flush>
      <div className="overflow-x-auto">
        <table className="w-full border-collapse text-sm">
          <thead className="bg-zinc-50 text-xs text-zinc-500 dark:bg-zinc-900 dark:text-zinc-400">
            <tr className="border-b border-zinc-200 dark:border-zinc-800">
              <th className={`${TH} text-start`}>{S.DESCRIPTION}</th>
              <th className={`${TH} text-end`}>{S.QUANTITY}</th>
              <th className={`${TH} text-end`}>{S.PRICE}</th>
              {discounted ? <th className={`${TH} text-end`}>{S.DISCOUNT}</th> : null}
              <th className={`${TH} text-end`}>{S.TAX}</th>
              <th className={`${TH} text-end`}>{S.LINE_TOTAL}</th>
            </tr>
          </thead>
          <tbody>
            {lines.map((l, i) => (
              <tr key={l.id ?? i} className="border-b border-zinc-100 last:border-0 dark:border-zinc-800/60">
                <td className={TD}>
                  {l.description}
                  {/* A real space: a margin alone is lost when the text is copied or read aloud. */}
                  {l.unit ? (
                    <>
                      {' '}
                      <bdi className="text-xs text-zinc-500">({l.unit})</bdi>
                    </>
                  ) : null}
                </td>
                <td className={`${TD} text-end tabular-nums`}>{formatQuantity(l.quantity)}</td>
                <td className={`${TD} text-end`}>
                  <Money value={l.unit_price} />
                </td>
                {discounted ? (
                  <td className={`${TD} text-end`}>{l.discount_amount > 0 ? <Money value={l.discount_amount} /> : '—'}</td>
                ) : null}
                <td className={`${TD} text-end tabular-nums`} dir="ltr">{`${l.tax_rate}%`}</td>
                <td className={`${TD} text-end`}>
                  <Money value={l.line_total ?? l.quantity * l.unit_price - l.discount_amount} />
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </Section>
  );
}

function relatedHref(row: Rec): string | null {
  const id = idOf(row.id);
  if (!id) return null;
  const kind = textOf(row.kind ?? row.type ?? row.document_type);
  if (kind === 'receipt') return `/receipts/${encodeURIComponent(id)}`;
  if (kind === 'quote') return `/quotes/${encodeURIComponent(id)}`;
  return `/invoices/${encodeURIComponent(id)}`;
}

function relatedKind(row: Rec): string {
  const kind = textOf(row.kind ?? row.type ?? row.document_type);
  if (kind === 'receipt') return S.RELATED_RECEIPT;
  if (kind === 'credit_note') return S.RELATED_CREDIT;
  return textOf(row.label_ar) ?? S.RELATED_INVOICE;
}

export function RelatedBlock({ rows }: { rows: readonly Rec[] }) {
  if (rows.length === 0) return null;
  return (
    <Section title={S.RELATED}>
      <ul className="grid gap-2 text-sm">
        {rows.map((row, i) => {
          const href = relatedHref(row);
          const ref = textOf(row.reference ?? row.invoice_reference ?? row.voucher_reference) ?? '—';
          const date = textOf(row.date ?? row.issue_date ?? row.payment_date);
          return (
            <li key={idOf(row.id) ?? i} className="flex flex-wrap items-center justify-between gap-2">
              <span className="flex flex-wrap items-center gap-2">
                <span className="text-zinc-500 dark:text-zinc-400">{relatedKind(row)}</span>
                {href ? (
                  <AppLink to={href} className={`rounded-sm font-medium hover:underline ${FOCUS_RING}`}>
                    <bdi dir="ltr">{ref}</bdi>
                  </AppLink>
                ) : (
                  <bdi dir="ltr">{ref}</bdi>
                )}
                {date ? <bdi dir="ltr" className="text-xs text-zinc-500">{dmy(date)}</bdi> : null}
              </span>
              <Money value={numOf(row.amount ?? row.total)} />
            </li>
          );
        })}
      </ul>
    </Section>
  );
}

function when(row: Rec): string {
  const at = textOf(row.at ?? row.created_at ?? row.date);
  return at ? ammanDateTime(at) : '';
}

/** An event's title: its own label, else the label of its kind, else its text. */
export function eventTitle(row: Rec): string {
  const kind = textOf(row.kind ?? row.type);
  return textOf(row.label_ar ?? row.label) ?? (kind ? S.EVENT_LABELS[kind] : undefined) ?? textOf(row.text ?? row.description) ?? S.EVENT_OTHER;
}

function eventNote(row: Rec): string | null {
  const text = textOf(row.note ?? row.reason ?? row.text);
  return text !== null && text !== eventTitle(row) ? text : null;
}

export function EventsBlock({ title, rows }: { title: string; rows: readonly Rec[] }) {
  if (rows.length === 0) return null;
  return (
    <Section title={title}>
      <ol className="grid gap-2 text-sm">
        {rows.map((row, i) => (
          <li key={i} className="grid gap-0.5 border-s-2 border-zinc-200 ps-3 dark:border-zinc-700">
            <span className="font-medium">{eventTitle(row)}</span>
            <span className="text-xs text-zinc-500 dark:text-zinc-400">
              <bdi dir="ltr">{when(row)}</bdi>
              {textOf(row.by ?? row.user_name ?? row.actor) ? ` · ${textOf(row.by ?? row.user_name ?? row.actor)}` : ''}
            </span>
            {eventNote(row) ? <span className="text-xs">{eventNote(row)}</span> : null}
          </li>
        ))}
      </ol>
    </Section>
  );
}

/** Journal lines, whether the answer gives entries with lines or the lines themselves. */
export function journalLines(rows: readonly Rec[]): Rec[] {
  return rows.flatMap((row) => (Array.isArray(row.lines) ? listOf(row.lines) : [row]));
}

export function JournalBlock({ rows }: { rows: readonly Rec[] }) {
  const lines = journalLines(rows);
  return (
    <Section title={S.JOURNAL} flush>
      {lines.length === 0 ? (
        <p className="px-4 pb-4 text-sm text-zinc-500 md:px-5 dark:text-zinc-400">{S.NO_JOURNAL}</p>
      ) : (
        <div className="overflow-x-auto">
          <table className="w-full border-collapse text-sm">
            <thead className="bg-zinc-50 text-xs text-zinc-500 dark:bg-zinc-900 dark:text-zinc-400">
              <tr className="border-b border-zinc-200 dark:border-zinc-800">
                <th className={`${TH} text-start`}>{S.ACCOUNT}</th>
                <th className={`${TH} text-end`}>{S.DEBIT}</th>
                <th className={`${TH} text-end`}>{S.CREDIT}</th>
              </tr>
            </thead>
            <tbody>
              {lines.map((l, i) => {
                const debit = numOf(l.debit) ?? 0;
                const credit = numOf(l.credit) ?? 0;
                const account = rec(l.account);
                return (
                  <tr key={i} className="border-b border-zinc-100 last:border-0 dark:border-zinc-800/60">
                    <td className={TD}>
                      <span className="flex flex-wrap items-baseline gap-2">
                        <bdi dir="ltr" className="text-xs text-zinc-500 tabular-nums">{textOf(l.account_code ?? account.code) ?? ''}</bdi>
                        <span>{textOf(l.account_name ?? account.name) ?? ''}</span>
                      </span>
                    </td>
                    <td className={`${TD} text-end`}>{debit ? <Money value={debit} /> : '—'}</td>
                    <td className={`${TD} text-end`}>{credit ? <Money value={credit} /> : '—'}</td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </div>
      )}
    </Section>
  );
}
