import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { AppLink } from '@/core/routing/app-link';
import { FOCUS_RING } from './button-styles';
import { isEmptyValue } from './empty-value';
import { formatCount } from './format';
import { EMPTY_VALUE } from './strings';
import { TEXT_TONE, type Tone } from './tone';

export interface StatCardProps {
  label: ReactNode;
  /** A money text (already formatted), a number, or any text; "—" when empty. */
  value: string | number | null | undefined;
  hint?: ReactNode;
  tone?: Tone;
  icon?: LucideIcon;
  /** Makes the whole card a company link. */
  href?: string;
  className?: string;
}

/** A headline figure. */
export function StatCard({ label, value, hint, tone = 'neutral', icon: Icon, href, className }: StatCardProps) {
  const shown = isEmptyValue(value) ? EMPTY_VALUE : typeof value === 'number' ? formatCount(value) : value;
  const body = (
    <>
      <span className="flex items-center gap-2 text-xs font-medium text-zinc-500 dark:text-zinc-400">
        {Icon ? <Icon aria-hidden="true" size={16} /> : null}
        {label}
      </span>
      <span className={`text-xl font-bold tabular-nums md:text-2xl ${TEXT_TONE[tone]}`}>{shown}</span>
      {hint ? <span className="text-xs text-zinc-500 dark:text-zinc-400">{hint}</span> : null}
    </>
  );
  const frame = `grid content-start gap-1 rounded-xl border border-zinc-200 bg-white p-4 dark:border-zinc-800 dark:bg-zinc-900${className ? ` ${className}` : ''}`;
  if (href) {
    return (
      <AppLink to={href} className={`${frame} transition-colors hover:border-zinc-300 dark:hover:border-zinc-700 ${FOCUS_RING}`}>
        {body}
      </AppLink>
    );
  }
  return <div className={frame}>{body}</div>;
}
