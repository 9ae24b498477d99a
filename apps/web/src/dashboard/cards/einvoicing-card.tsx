import { Chip, FOCUS_RING, Section } from '@/core/kit';
import { AppLink } from '@/core/routing/app-link';
import type { EInvoicingHealth } from '../logic/merge';
import { EINVOICING_AR as T } from '../strings';

function Figure(props: { label: string; value: number; tone: string }) {
  return (
    <div className="grid gap-0.5 rounded-lg bg-zinc-50 p-3 dark:bg-zinc-800/50">
      <dt className="text-xs text-zinc-500 dark:text-zinc-400">{props.label}</dt>
      <dd className={`text-lg font-bold tabular-nums ${props.tone}`}>{props.value}</dd>
    </div>
  );
}

export function EInvoicingCard(props: { health: EInvoicingHealth }) {
  const h = props.health;
  const last = h.last_rejected;
  return (
    <Section title={T.title} actions={<Chip tone={h.connected ? 'success' : 'warning'}>{h.connected ? T.connected : T.disconnected}</Chip>}>
      <div className="grid gap-3">
        <dl className="grid grid-cols-3 gap-2">
          <Figure label={T.accepted} value={h.accepted} tone="text-emerald-600 dark:text-emerald-400" />
          <Figure label={T.rejected} value={h.rejected} tone={h.rejected > 0 ? 'text-red-600 dark:text-red-400' : ''} />
          <Figure label={T.notSent} value={h.not_sent} tone={h.not_sent > 0 ? 'text-amber-600 dark:text-amber-400' : ''} />
        </dl>
        {last ? (
          <p className="text-xs text-zinc-500 dark:text-zinc-400">
            {T.lastRejected}:{' '}
            {last.id ? (
              <AppLink
                to={`/invoices/${encodeURIComponent(last.id)}`}
                className={`rounded-sm font-semibold text-brand-700 hover:underline dark:text-brand-400 ${FOCUS_RING}`}
              >
                <bdi dir="ltr">{last.reference || '—'}</bdi>
              </AppLink>
            ) : (
              <bdi dir="ltr" className="font-semibold">
                {last.reference || '—'}
              </bdi>
            )}
            {last.reason ? <span className="block pt-0.5 text-red-600 dark:text-red-400">{last.reason}</span> : null}
          </p>
        ) : null}
      </div>
    </Section>
  );
}
