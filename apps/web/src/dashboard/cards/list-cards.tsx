// The cards that list rows: best sellers, this week's appointments, low
// stock, top debtors and the recent documents.
import { FileText } from 'lucide-react';
import { Chip, EmptyState, FOCUS_RING, Section } from '@/core/kit';
import { AppLink } from '@/core/routing/app-link';
import { formatQuantity } from '@/lib/money';
import type { BestSeller, RecentDocument, WeekAppointment } from '../logic/card-data';
import type { Debtor, LowStockItem } from '../logic/merge';
import { APPOINTMENTS_AR, BEST_SELLERS_AR, LOW_STOCK_AR, RECENT_AR, TOP_DEBTORS_AR } from '../strings';
import { Money } from './money';

const ROWS = 'grid divide-y divide-zinc-100 dark:divide-zinc-800';
const ROW = 'flex items-center justify-between gap-3 py-2.5 first:pt-0 last:pb-0 text-sm';
const LINK = `rounded-sm font-medium hover:underline ${FOCUS_RING}`;
const QUIET = 'text-sm text-zinc-500 dark:text-zinc-400';

function Name(props: { href?: string; children: string }) {
  return props.href ? (
    <AppLink to={props.href} className={`min-w-0 truncate ${LINK}`}>
      {props.children}
    </AppLink>
  ) : (
    <span className="min-w-0 truncate font-medium">{props.children}</span>
  );
}

export function BestSellersCard(props: { rows: BestSeller[] }) {
  return (
    <Section title={BEST_SELLERS_AR.title}>
      {props.rows.length === 0 ? (
        <p className={QUIET}>{BEST_SELLERS_AR.empty}</p>
      ) : (
        <ol className={ROWS}>
          {props.rows.map((r, i) => (
            <li key={r.id || i} className={ROW}>
              <span className="flex min-w-0 items-center gap-2">
                <span className="w-4 shrink-0 text-xs text-zinc-400 tabular-nums">{i + 1}</span>
                <span className="min-w-0 truncate font-medium">{r.name}</span>
              </span>
              <span className="flex shrink-0 items-baseline gap-3">
                <span className="text-xs text-zinc-500 tabular-nums dark:text-zinc-400" title={BEST_SELLERS_AR.qty}>
                  {formatQuantity(r.qty)}×
                </span>
                <Money value={r.total} className="font-semibold" />
              </span>
            </li>
          ))}
        </ol>
      )}
    </Section>
  );
}

export function AppointmentsCard(props: { rows: WeekAppointment[] }) {
  return (
    <Section
      title={APPOINTMENTS_AR.title}
      actions={
        <AppLink to="/appointments" className={`text-xs text-brand-700 dark:text-brand-400 ${LINK}`}>
          {APPOINTMENTS_AR.all}
        </AppLink>
      }
    >
      <ul className={ROWS}>
        {props.rows.map((r) => (
          <li key={r.id} className={ROW}>
            <span className="grid min-w-0 gap-0.5">
              <span className="truncate font-medium">{r.customer || '—'}</span>
              <span className="truncate text-xs text-zinc-500 dark:text-zinc-400">
                <bdi dir="ltr" className="tabular-nums">
                  {r.date} {r.time}
                </bdi>
                {' · '}
                {r.service || '—'}
              </span>
            </span>
            {r.statusLabel ? <Chip tone={r.tone}>{r.statusLabel}</Chip> : null}
          </li>
        ))}
      </ul>
    </Section>
  );
}

export function LowStockCard(props: { items: LowStockItem[]; count: number; canOpen: boolean }) {
  const more = props.count - props.items.length;
  return (
    <Section title={LOW_STOCK_AR.title} actions={props.count > 0 ? <Chip tone="warning">{props.count}</Chip> : undefined}>
      {props.items.length === 0 && props.count === 0 ? (
        <p className={QUIET}>{LOW_STOCK_AR.none}</p>
      ) : (
        <div className="grid gap-2">
          <ul className={ROWS}>
            {props.items.map((r, i) => (
              <li key={r.id || i} className={ROW}>
                <Name href={props.canOpen && r.id ? `/products/${encodeURIComponent(r.id)}` : undefined}>{r.name || '—'}</Name>
                <span className="shrink-0 text-xs text-zinc-500 dark:text-zinc-400">
                  <span className="text-sm font-semibold text-amber-600 tabular-nums dark:text-amber-400">
                    <bdi dir="ltr">{formatQuantity(r.stock_qty)}</bdi>
                  </span>
                  {' / '}
                  {LOW_STOCK_AR.min}{' '}
                  <bdi dir="ltr" className="tabular-nums">
                    {formatQuantity(r.min_qty)}
                  </bdi>
                </span>
              </li>
            ))}
          </ul>
          {more > 0 ? <p className="text-xs text-zinc-500 dark:text-zinc-400">{LOW_STOCK_AR.more(more)}</p> : null}
        </div>
      )}
    </Section>
  );
}

export function TopDebtorsCard(props: { rows: Debtor[]; canOpen: boolean }) {
  return (
    <Section title={TOP_DEBTORS_AR.title} description={TOP_DEBTORS_AR.hint}>
      <ul className={ROWS}>
        {props.rows.map((r, i) => (
          <li key={r.customer_id || i} className={ROW}>
            <Name href={props.canOpen && r.customer_id ? `/customers/${encodeURIComponent(r.customer_id)}` : undefined}>
              {r.name || '—'}
            </Name>
            <span className="grid shrink-0 justify-items-end gap-0.5">
              <Money value={r.balance} className="font-semibold" />
              {r.overdue > 0 ? (
                <span className="text-xs text-red-600 dark:text-red-400">
                  {TOP_DEBTORS_AR.overdue}
                  <Money value={r.overdue} />
                </span>
              ) : null}
            </span>
          </li>
        ))}
      </ul>
    </Section>
  );
}

export function RecentDocumentsCard(props: { rows: RecentDocument[]; className?: string }) {
  return (
    <Section title={RECENT_AR.title} className={props.className}>
      {props.rows.length === 0 ? (
        <EmptyState icon={FileText} level={3} title={RECENT_AR.emptyTitle} text={RECENT_AR.emptyText} />
      ) : (
        <ul className={ROWS}>
          {props.rows.map((r, i) => (
            <li key={r.id || i} className="flex flex-wrap items-center justify-between gap-x-3 gap-y-1 py-2.5 text-sm first:pt-0 last:pb-0">
              <span className="grid min-w-0 gap-0.5">
                <span className="flex min-w-0 items-center gap-2">
                  {r.href ? (
                    <AppLink to={r.href} className={LINK}>
                      <bdi dir="ltr">{r.reference}</bdi>
                    </AppLink>
                  ) : (
                    <bdi dir="ltr" className="font-medium">
                      {r.reference}
                    </bdi>
                  )}
                  {r.party ? <span className="truncate text-zinc-600 dark:text-zinc-400">{r.party}</span> : null}
                </span>
                {r.chips.length > 0 ? (
                  <span className="flex flex-wrap gap-1">
                    {r.chips.map((c) => (
                      <Chip key={c.label} tone={c.tone}>
                        {c.label}
                      </Chip>
                    ))}
                  </span>
                ) : null}
              </span>
              <span className="grid shrink-0 justify-items-end gap-0.5">
                <Money value={r.total} className="font-semibold" />
                {r.date ? (
                  <bdi dir="ltr" className="text-xs text-zinc-500 tabular-nums dark:text-zinc-400">
                    {r.date}
                  </bdi>
                ) : null}
              </span>
            </li>
          ))}
        </ul>
      )}
    </Section>
  );
}
