import { AlertTriangle, CircleAlert, Info } from 'lucide-react';
import { FOCUS_RING, Section } from '@/core/kit';
import { AppLink } from '@/core/routing/app-link';
import type { AttentionItem } from '../logic/card-data';
import { ATTENTION_AR } from '../strings';

const TONE = {
  danger: {
    icon: CircleAlert,
    className: 'border-red-200 bg-red-50 text-red-600 dark:border-red-400/20 dark:bg-red-400/10 dark:text-red-400',
  },
  warning: {
    icon: AlertTriangle,
    className: 'border-amber-200 bg-amber-50 text-amber-600 dark:border-amber-400/20 dark:bg-amber-400/10 dark:text-amber-400',
  },
  neutral: {
    icon: Info,
    className: 'border-zinc-200 bg-zinc-50 text-zinc-600 dark:border-zinc-800 dark:bg-zinc-800/40 dark:text-zinc-400',
  },
} as const;

export function AttentionCard(props: { items: AttentionItem[] }) {
  return (
    <Section title={ATTENTION_AR.title}>
      <ul className="grid gap-2">
        {props.items.map((item, i) => {
          const tone = TONE[item.tone];
          const Icon = tone.icon;
          return (
            <li
              key={`${item.kind}-${i}`}
              data-kind={item.kind}
              data-tone={item.tone}
              className={`flex items-start gap-3 rounded-lg border p-3 ${tone.className}`}
            >
              <Icon aria-hidden="true" size={16} className="mt-0.5 shrink-0" />
              <div className="grid min-w-0 flex-1 gap-0.5 text-zinc-900 dark:text-zinc-100">
                <span className="text-sm font-semibold">{item.title}</span>
                {item.detail ? <span className="text-xs text-zinc-600 dark:text-zinc-400">{item.detail}</span> : null}
              </div>
              {item.action ? (
                <AppLink
                  to={item.action.href}
                  className={`shrink-0 rounded-sm text-sm font-semibold text-brand-700 hover:underline dark:text-brand-400 ${FOCUS_RING}`}
                >
                  {item.action.label}
                </AppLink>
              ) : null}
            </li>
          );
        })}
      </ul>
    </Section>
  );
}
