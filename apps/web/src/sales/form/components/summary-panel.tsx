// The side panel of a document form: what is being made, its number, the
// totals, and "ماذا سيحدث؟".
import type { ReactNode } from 'react';
import { LinesTotalsPanel } from '@/sales/lines';
import { formatCount } from '@/core/kit';
import type { Totals } from '@/lib/money';
import { Money } from '@/sales/components/money';
import * as S from '../strings';

export interface SummaryPanelProps {
  kindLabel: string;
  /** "يُرقّم عند الإصدار" / "يُرقّم عند الحفظ" with the next number, or the document's own reference. */
  numbering: { note: string; preview: string | null } | { reference: string };
  totals: Totals;
  registered: boolean;
  happens: readonly string[];
  /** A totals figure above the cap. */
  totalsError?: string | null;
  children?: ReactNode;
}

export function SummaryPanel({ kindLabel, numbering, totals, registered, happens, totalsError, children }: SummaryPanelProps) {
  return (
    <section
      aria-label={S.SUMMARY}
      className="grid gap-4 rounded-xl border border-zinc-200 bg-white p-4 dark:border-zinc-800 dark:bg-zinc-900"
    >
      <div className="grid gap-1">
        <p className="text-base font-semibold">{kindLabel}</p>
        {'reference' in numbering ? (
          <p className="text-xs text-zinc-500 dark:text-zinc-400">
            <bdi dir="ltr">{numbering.reference}</bdi>
          </p>
        ) : (
          <p className="text-xs text-zinc-500 dark:text-zinc-400">
            {numbering.note}
            {numbering.preview ? (
              <>
                {' · '}
                {S.NEXT_NUMBER}{' '}
                <bdi dir="ltr" className="font-medium">
                  {numbering.preview}
                </bdi>
              </>
            ) : null}
          </p>
        )}
      </div>
      <dl className="grid grid-cols-2 gap-2 text-sm">
        <div>
          <dt className="text-xs text-zinc-500 dark:text-zinc-400">{S.LINE_COUNT}</dt>
          <dd className="font-semibold tabular-nums">{formatCount(totals.count)}</dd>
        </div>
        <div>
          <dt className="text-xs text-zinc-500 dark:text-zinc-400">{S.TOTAL}</dt>
          <dd className="font-semibold">
            <Money value={totals.total} />
          </dd>
        </div>
      </dl>
      <LinesTotalsPanel totals={totals} registered={registered} className="border-0 p-0" error={totalsError} />
      {happens.length > 0 ? (
        <div className="grid gap-1.5 rounded-lg bg-zinc-50 p-3 dark:bg-zinc-950/40">
          <p className="text-sm font-semibold">{S.WHAT_HAPPENS}</p>
          <ul data-what-happens="" className="grid list-disc gap-1 ps-5 text-sm text-zinc-700 dark:text-zinc-300">
            {happens.map((h) => (
              <li key={h}>{h}</li>
            ))}
          </ul>
        </div>
      ) : null}
      {children}
    </section>
  );
}
