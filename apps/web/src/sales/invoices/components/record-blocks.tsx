// The invoice page's lower blocks: lines, related documents, history, journal
// lines and activity, as the invoice record reads them.
import { AppLink } from '@/core/routing/app-link';
import { FOCUS_RING, Section } from '@/core/kit';
import { ammanDateTime, dmy } from '@/lib/dates';
import { formatQuantity } from '@/lib/money';
import { Money } from '@/sales/components/money';
import type { InvoiceLine, JournalLine, RecordEvent, RelatedDoc } from '../api/invoice-record';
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

function relatedHref(row: RelatedDoc): string | null {
  if (!row.id) return null;
  const id = encodeURIComponent(row.id);
  if (row.kind === 'receipt') return `/receipts/${id}`;
  if (row.kind === 'quote') return `/quotes/${id}`;
  return `/invoices/${id}`;
}

function relatedKind(row: RelatedDoc): string {
  if (row.kind === 'receipt') return S.RELATED_RECEIPT;
  if (row.kind === 'credit_note') return S.RELATED_CREDIT;
  return row.label_ar ?? S.RELATED_INVOICE;
}

export function RelatedBlock({ rows }: { rows: readonly RelatedDoc[] }) {
  if (rows.length === 0) return null;
  return (
    <Section title={S.RELATED}>
      <ul className="grid gap-2 text-sm">
        {rows.map((row, i) => {
          const href = relatedHref(row);
          const ref = row.reference ?? '—';
          const date = row.date;
          return (
            <li key={row.id ?? i} className="flex flex-wrap items-center justify-between gap-2">
              <span className="flex flex-wrap items-center gap-2">
                <span className="text-zinc-500 dark:text-zinc-400">{relatedKind(row)}</span>
                {href ? (
                  <AppLink to={href} className={`rounded-sm font-medium hover:underline ${FOCUS_RING}`}>
                    <bdi dir="ltr">{ref}</bdi>
                  </AppLink>
                ) : (
                  <bdi dir="ltr">{ref}</bdi>
                )}
                {date ? (
                  <bdi dir="ltr" className="text-xs text-zinc-500">
                    {dmy(date)}
                  </bdi>
                ) : null}
              </span>
              <Money value={row.amount} />
            </li>
          );
        })}
      </ul>
    </Section>
  );
}

/** An event's title: its own label, else the label of its kind, else its text. */
export function eventTitle(row: RecordEvent): string {
  return row.label ?? (row.kind ? S.EVENT_LABELS[row.kind] : undefined) ?? row.text ?? S.EVENT_OTHER;
}

function eventNote(row: RecordEvent): string | null {
  return row.note !== null && row.note !== eventTitle(row) ? row.note : null;
}

export function EventsBlock({ title, rows }: { title: string; rows: readonly RecordEvent[] }) {
  if (rows.length === 0) return null;
  return (
    <Section title={title}>
      <ol className="grid gap-2 text-sm">
        {rows.map((row, i) => (
          <li key={i} className="grid gap-0.5 border-s-2 border-zinc-200 ps-3 dark:border-zinc-700">
            <span className="font-medium">{eventTitle(row)}</span>
            <span className="text-xs text-zinc-500 dark:text-zinc-400">
              <bdi dir="ltr">{row.at ? ammanDateTime(row.at) : ''}</bdi>
              {row.by ? ` · ${row.by}` : ''}
            </span>
            {eventNote(row) ? <span className="text-xs">{eventNote(row)}</span> : null}
          </li>
        ))}
      </ol>
    </Section>
  );
}

export function JournalBlock({ rows }: { rows: readonly JournalLine[] }) {
  const lines = rows;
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
                const { debit, credit } = l;
                return (
                  <tr key={i} className="border-b border-zinc-100 last:border-0 dark:border-zinc-800/60">
                    <td className={TD}>
                      <span className="flex flex-wrap items-baseline gap-2">
                        <bdi dir="ltr" className="text-xs text-zinc-500 tabular-nums">
                          {l.account_code ?? ''}
                        </bdi>
                        <span>{l.account_name ?? ''}</span>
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
