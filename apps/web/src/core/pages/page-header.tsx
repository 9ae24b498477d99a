import type { ReactNode } from 'react';
import { usePageTitle } from '@/core/kit/page-title';

/** The heading row of a page: an optional eyebrow (its group), the title, and actions. */
export function PageHeader(props: { title: string; eyebrow?: string; tag?: string; actions?: ReactNode }) {
  usePageTitle({ header: props.title });
  return (
    <header className="flex flex-wrap items-end justify-between gap-4">
      <div className="grid gap-1">
        {props.eyebrow ? <p className="text-sm text-zinc-500 dark:text-zinc-400">{props.eyebrow}</p> : null}
        <h1 className="flex items-center gap-3 text-2xl font-bold tracking-tight">
          {props.title}
          {props.tag ? (
            <span className="rounded-full bg-amber-100 px-2.5 py-0.5 text-xs font-semibold text-amber-800 dark:bg-amber-400/15 dark:text-amber-300">
              {props.tag}
            </span>
          ) : null}
        </h1>
      </div>
      {props.actions ? <div className="flex flex-wrap gap-2">{props.actions}</div> : null}
    </header>
  );
}
