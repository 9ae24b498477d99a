import { FOCUS_RING, Section } from '@/core/kit';
import { AppLink } from '@/core/routing/app-link';
import { INVOICE_COUNT_KEYS, type InvoiceCounts } from '../logic/card-data';
import { INVOICE_COUNTS_AR } from '../strings';

/** The invoices by state; each figure opens the list filtered to it. */
export function InvoiceCountsCard(props: { counts: InvoiceCounts }) {
  return (
    <Section title={INVOICE_COUNTS_AR.title}>
      <ul className="grid grid-cols-2 gap-2">
        {INVOICE_COUNT_KEYS.filter((key) => props.counts[key] !== undefined).map((key) => (
          <li key={key}>
            <AppLink
              to={`/invoices?status=${key}`}
              className={`grid gap-0.5 rounded-lg bg-zinc-50 p-3 hover:bg-zinc-100 dark:bg-zinc-800/50 dark:hover:bg-zinc-800 ${FOCUS_RING}`}
            >
              <span className="text-xs text-zinc-500 dark:text-zinc-400">{INVOICE_COUNTS_AR[key]}</span>
              <span
                className={`text-lg font-bold tabular-nums ${key === 'overdue' && (props.counts.overdue ?? 0) > 0 ? 'text-red-600 dark:text-red-400' : ''}`}
              >
                {props.counts[key]}
              </span>
            </AppLink>
          </li>
        ))}
      </ul>
    </Section>
  );
}
