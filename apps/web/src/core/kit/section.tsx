import { useId, type ReactNode } from 'react';

export interface SectionProps {
  title: ReactNode;
  description?: ReactNode;
  actions?: ReactNode;
  /** Body without padding (a table that reaches the card's edges). */
  flush?: boolean;
  className?: string;
  children?: ReactNode;
}

/** A titled card: heading, optional description and actions, then the body. */
export function Section({ title, description, actions, flush, className, children }: SectionProps) {
  const id = useId();
  return (
    <section
      aria-labelledby={id}
      className={`rounded-xl border border-zinc-200 bg-white dark:border-zinc-800 dark:bg-zinc-900${className ? ` ${className}` : ''}`}
    >
      <header className="flex flex-wrap items-start justify-between gap-3 px-4 pt-4 md:px-5">
        <div className="grid min-w-0 gap-0.5">
          <h2 id={id} className="text-base font-semibold">
            {title}
          </h2>
          {description ? <p className="text-xs text-zinc-500 dark:text-zinc-400">{description}</p> : null}
        </div>
        {actions ? <div className="flex flex-wrap items-center gap-2">{actions}</div> : null}
      </header>
      <div className={flush ? 'pt-3' : 'p-4 md:px-5'}>{children}</div>
    </section>
  );
}
