import type { ReactNode } from 'react';
import { AppLink } from '@/core/routing/app-link';
import { FOCUS_RING } from './button-styles';

export interface CardRowProps {
  title: ReactNode;
  subtitle?: ReactNode;
  /** The figure at the far end (an amount, a count). */
  end?: ReactNode;
  chips?: ReactNode;
  /** Before the title (a checkbox). */
  leading?: ReactNode;
  /** After the figure (a row menu). */
  trailing?: ReactNode;
  /** The title becomes a link stretched over the whole card. */
  href?: string;
}

/** One row of a list on a phone, as a card. */
export function CardRow({ title, subtitle, end, chips, leading, trailing, href }: CardRowProps) {
  return (
    <div className="relative flex items-start gap-3 rounded-xl border border-zinc-200 bg-white p-4 dark:border-zinc-800 dark:bg-zinc-900">
      {leading ? <div className="relative z-10 pt-0.5">{leading}</div> : null}
      <div className="grid min-w-0 flex-1 gap-1">
        <div className="flex items-start justify-between gap-3">
          <span className="min-w-0 truncate text-sm font-semibold">
            {href ? (
              <AppLink to={href} className={`rounded-sm after:absolute after:inset-0 after:rounded-xl after:content-[''] ${FOCUS_RING}`}>
                {title}
              </AppLink>
            ) : (
              title
            )}
          </span>
          {end ? <span className="shrink-0 text-sm font-semibold tabular-nums">{end}</span> : null}
        </div>
        {subtitle ? <div className="truncate text-xs text-zinc-500 dark:text-zinc-400">{subtitle}</div> : null}
        {chips ? <div className="relative z-10 flex flex-wrap gap-1 pt-1">{chips}</div> : null}
      </div>
      {trailing ? <div className="relative z-10 -me-2 -mt-1">{trailing}</div> : null}
    </div>
  );
}
