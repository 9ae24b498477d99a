import type { ReactNode } from 'react';
import { isEmptyValue } from './empty-value';
import { EMPTY_VALUE } from './strings';

export type KVItem = readonly [label: ReactNode, value: ReactNode];

/** A key/value list; empty values show "—". */
export function KV(props: { items: readonly KVItem[]; columns?: 1 | 2; className?: string }) {
  const grid = props.columns === 2 ? 'sm:grid-cols-2' : '';
  return (
    <dl className={`grid gap-x-6 gap-y-3 text-sm ${grid}${props.className ? ` ${props.className}` : ''}`}>
      {props.items.map(([label, value], i) => (
        <div key={i} className="grid grid-cols-[minmax(7rem,40%)_1fr] items-baseline gap-3">
          <dt className="text-zinc-500 dark:text-zinc-400">{label}</dt>
          <dd className="min-w-0 break-words">{isEmptyValue(value) ? EMPTY_VALUE : value}</dd>
        </div>
      ))}
    </dl>
  );
}
