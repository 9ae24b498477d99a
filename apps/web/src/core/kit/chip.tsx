import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { PILL_TONE, type Tone } from './tone';

/** A small status pill. */
export function Chip(props: { tone?: Tone; icon?: LucideIcon; title?: string; className?: string; children: ReactNode }) {
  const Icon = props.icon;
  return (
    <span
      title={props.title}
      className={`inline-flex items-center gap-1 rounded-full px-2 py-0.5 text-xs font-medium whitespace-nowrap ${PILL_TONE[props.tone ?? 'neutral']}${props.className ? ` ${props.className}` : ''}`}
    >
      {Icon ? <Icon aria-hidden="true" size={12} /> : null}
      {props.children}
    </span>
  );
}
