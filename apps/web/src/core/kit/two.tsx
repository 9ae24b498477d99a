import type { ReactNode } from 'react';

/** A two-line cell: the main text and a quieter line under it. */
export function Two(props: { main: ReactNode; sub?: ReactNode }) {
  return (
    <span className="grid min-w-0 gap-0.5">
      <span className="truncate font-medium">{props.main}</span>
      {props.sub ? <span className="truncate text-xs text-zinc-500 dark:text-zinc-400">{props.sub}</span> : null}
    </span>
  );
}
