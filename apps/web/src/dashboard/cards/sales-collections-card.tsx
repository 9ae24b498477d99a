// Sales against collections: the two totals and the collection ratio, and a
// bar per day drawn with plain blocks; screen readers get the same figures as a table.
import { Section } from '@/core/kit';
import type { SalesAgainstCollections } from '../logic/card-data';
import { SALES_VS_COLLECTIONS_AR as T } from '../strings';
import { Money } from './money';

function percent(ratio: number | undefined): string {
  if (ratio === undefined) return '—';
  const text = `${Math.abs(ratio).toFixed(1)}%`;
  return ratio < 0 ? `\u2212${text}` : text;
}

function Bars(props: { data: SalesAgainstCollections }) {
  const { series } = props.data;
  const max = Math.max(0, ...series.map((p) => Math.max(p.sales, p.collections)));
  if (series.length === 0 || max <= 0) return null;
  const height = (v: number) => `${Math.max(0, (v / max) * 100)}%`;
  return (
    <>
      <div aria-hidden="true" className="flex h-32 items-end gap-1 border-b border-zinc-200 dark:border-zinc-800" data-chart="">
        {series.map((p, i) => (
          <div key={`${p.date}-${i}`} className="flex h-full min-w-0 flex-1 items-end justify-center gap-px" title={p.label}>
            <div className="w-full max-w-3 rounded-t-sm bg-brand-600 dark:bg-brand-400" style={{ blockSize: height(p.sales) }} />
            <div className="w-full max-w-3 rounded-t-sm bg-emerald-500 dark:bg-emerald-400" style={{ blockSize: height(p.collections) }} />
          </div>
        ))}
      </div>
      {/* The wrapper carries sr-only: a table does not shrink to its 1 px box. */}
      <div className="sr-only">
        <table>
          <caption>{T.chartLabel}</caption>
          <thead>
            <tr>
              <th scope="col">{T.day}</th>
              <th scope="col">{T.sales}</th>
              <th scope="col">{T.collections}</th>
            </tr>
          </thead>
          <tbody>
            {series.map((p, i) => (
              <tr key={`${p.date}-${i}`}>
                <th scope="row">{p.label}</th>
                <td>
                  <Money value={p.sales} />
                </td>
                <td>
                  <Money value={p.collections} />
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </>
  );
}

function Total(props: { name: string; label: string; dot: string; value: number }) {
  return (
    <div className="grid gap-1" data-figure={props.name}>
      <dt className="flex items-center gap-2 text-xs text-zinc-500 dark:text-zinc-400">
        <span aria-hidden="true" className={`size-2 rounded-full ${props.dot}`} />
        {props.label}
      </dt>
      <dd className="text-base font-semibold">
        <Money value={props.value} />
      </dd>
    </div>
  );
}

export function SalesCollectionsCard(props: { data: SalesAgainstCollections; className?: string }) {
  const { data } = props;
  return (
    <Section title={T.title} className={props.className}>
      <div className="grid gap-4">
        <dl className="grid grid-cols-1 gap-3 text-sm sm:grid-cols-3">
          {data.sales !== undefined ? <Total name="sales" label={T.sales} dot="bg-brand-600 dark:bg-brand-400" value={data.sales} /> : null}
          {data.collections !== undefined ? (
            <Total name="collections" label={T.collections} dot="bg-emerald-500 dark:bg-emerald-400" value={data.collections} />
          ) : null}
          {data.sales !== undefined && data.collections !== undefined ? (
            <div className="grid gap-1" data-figure="ratio">
              <dt className="text-xs text-zinc-500 dark:text-zinc-400">{T.ratio}</dt>
              <dd className="text-base font-semibold tabular-nums">
                <bdi dir="ltr">{percent(data.ratio)}</bdi>
              </dd>
            </div>
          ) : null}
        </dl>
        <Bars data={data} />
      </div>
    </Section>
  );
}
