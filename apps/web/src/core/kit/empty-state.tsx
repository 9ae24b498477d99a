import { Inbox, ShieldOff, type LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { NO_PERMISSION_TEXT_AR, NO_PERMISSION_TITLE_AR } from './strings';

export interface EmptyStateProps {
  icon?: LucideIcon;
  title: string;
  text?: ReactNode;
  actions?: ReactNode;
  /** Heading level of the title; 2 by default. */
  level?: 1 | 2 | 3;
}

/** Nothing to show yet: an icon, a title, a line of text and what to do next. */
export function EmptyState({ icon: Icon = Inbox, title, text, actions, level = 2 }: EmptyStateProps) {
  const Heading = `h${level}` as const;
  return (
    <section className="mx-auto grid max-w-md justify-items-center gap-3 px-4 py-12 text-center">
      <span className="grid size-12 place-items-center rounded-full bg-zinc-100 text-zinc-500 dark:bg-zinc-800 dark:text-zinc-400">
        <Icon aria-hidden="true" size={22} />
      </span>
      <Heading className="text-base font-semibold">{title}</Heading>
      {text ? <p className="text-sm text-zinc-600 dark:text-zinc-400">{text}</p> : null}
      {actions ? <div className="flex flex-wrap justify-center gap-2 pt-1">{actions}</div> : null}
    </section>
  );
}

/** A page or section the user's role does not open. */
export function NoPermission(props: { title?: string; text?: string; level?: 1 | 2 | 3 }) {
  return (
    <EmptyState
      icon={ShieldOff}
      level={props.level}
      title={props.title ?? NO_PERMISSION_TITLE_AR}
      text={props.text ?? NO_PERMISSION_TEXT_AR}
    />
  );
}
