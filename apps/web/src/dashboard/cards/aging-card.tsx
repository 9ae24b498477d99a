// Receivables health: what is not due yet against what is late, and how long
// collecting takes against the payment terms when the answer says.
import { Section } from '@/core/kit';
import type { DashboardView } from '../logic/merge';
import { AGING_AR } from '../strings';
import { Money } from './money';

type Aging = NonNullable<DashboardView['aging']>;

export function AgingCard(props: { aging: Aging; days?: { average: number; terms: number | undefined } }) {
  const { current, days30, days31_plus } = props.aging;
  const rows = [
    { label: AGING_AR.current, value: current, bar: 'bg-emerald-500 dark:bg-emerald-400' },
    { label: AGING_AR.days30, value: days30, bar: 'bg-amber-500 dark:bg-amber-400' },
    { label: AGING_AR.days31Plus, value: days31_plus, bar: 'bg-red-500 dark:bg-red-400' },
  ];
  const total = rows.reduce((a, r) => a + Math.max(0, r.value), 0);
  return (
    <Section title={AGING_AR.title}>
      <div className="grid gap-3">
        <ul className="grid gap-3">
          {rows.map((r) => (
            <li key={r.label} className="grid gap-1">
              <div className="flex items-baseline justify-between gap-3 text-sm">
                <span className="text-zinc-600 dark:text-zinc-400">{r.label}</span>
                <Money value={r.value} className="font-semibold" />
              </div>
              <div aria-hidden="true" className="h-1.5 overflow-hidden rounded-full bg-zinc-100 dark:bg-zinc-800">
                <div
                  className={`h-full rounded-full ${r.bar}`}
                  style={{ inlineSize: total > 0 ? `${(Math.max(0, r.value) / total) * 100}%` : '0%' }}
                />
              </div>
            </li>
          ))}
        </ul>
        {props.days ? (
          <p className="text-xs text-zinc-500 dark:text-zinc-400">
            {AGING_AR.avgDays}:{' '}
            <span className="font-semibold text-zinc-900 tabular-nums dark:text-zinc-100">{AGING_AR.days(props.days.average)}</span>
            {props.days.terms !== undefined ? (
              <>
                {' · '}
                {AGING_AR.terms}: <span className="tabular-nums">{AGING_AR.days(props.days.terms)}</span>
              </>
            ) : null}
          </p>
        ) : null}
      </div>
    </Section>
  );
}
