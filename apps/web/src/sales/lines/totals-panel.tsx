// The totals of a document: before and after discounts, the tax breakdown by
// kind and rate (registered companies), and the total.
import type { ReactNode } from 'react';
import { formatMoney, MINUS, type Totals } from '@/lib/money';
import * as S from './strings';

export interface LinesTotalsPanelProps {
  totals: Totals;
  registered: boolean;
  totalLabel?: string;
  className?: string;
  /** A problem of the totals themselves (a figure above the cap), shown under the total. */
  error?: string | null;
}

function Row({ label, value, strong, kind }: { label: ReactNode; value: string; strong?: boolean; kind: string }) {
  return (
    <div data-total={kind} className={`flex items-baseline justify-between gap-3 ${strong ? 'pt-2 text-base font-bold' : 'text-sm'}`}>
      <dt className={strong ? undefined : 'text-zinc-600 dark:text-zinc-400'}>{label}</dt>
      <dd dir="ltr" className="tabular-nums">
        {value}
      </dd>
    </div>
  );
}

export function LinesTotalsPanel({ totals, registered, totalLabel = S.TOTAL, className, error }: LinesTotalsPanelProps) {
  const detail = totals.detail;
  return (
    <section
      aria-label={S.TOTALS_TITLE}
      className={`rounded-xl border border-zinc-200 bg-white p-4 dark:border-zinc-800 dark:bg-zinc-900${className ? ` ${className}` : ''}`}
    >
      <dl className="grid gap-1.5">
        {detail ? (
          <>
            <Row kind="gross" label={S.BEFORE_DISCOUNT} value={formatMoney(detail.gross)} />
            <Row kind="discount" label={S.DISCOUNT_ROW} value={MINUS + formatMoney(detail.discount)} />
            <Row kind="subtotal" label={S.NET_BEFORE_TAX} value={formatMoney(totals.subtotal)} />
          </>
        ) : (
          <Row kind="subtotal" label={S.SUBTOTAL} value={formatMoney(totals.subtotal)} />
        )}
        {!registered ? (
          <div>
            <p className="text-xs text-zinc-500 dark:text-zinc-400">{S.NOT_REGISTERED}</p>
          </div>
        ) : totals.byRate.length === 0 ? (
          <Row kind="tax" label={S.TAX_ROW} value={formatMoney(0)} />
        ) : (
          totals.byRate.map((r) => (
            <Row
              key={r.key}
              kind={`tax:${r.key}`}
              label={r.rate > 0 ? S.taxOnBase(r.label, formatMoney(r.base)) : S.taxZeroBase(r.label, formatMoney(r.base))}
              value={formatMoney(r.tax)}
            />
          ))
        )}
        <div className="border-t border-zinc-200 dark:border-zinc-800">
          <Row kind="total" strong label={totalLabel} value={formatMoney(totals.total)} />
        </div>
      </dl>
      {error ? (
        <p data-totals-error="" className="mt-2 text-xs text-red-600 dark:text-red-400">
          {error}
        </p>
      ) : null}
    </section>
  );
}
