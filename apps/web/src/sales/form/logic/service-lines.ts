// Lines that carry a service period: two of one product are refused, and a
// new invoice creates one subscription per product from them.
import type { EditableLine } from '@/lib/money';

type PeriodLine = Pick<EditableLine, 'product_id' | 'selected_period'>;

/** Two lines of the same product both carry a service period. */
export function repeatsServicePeriod(lines: readonly PeriodLine[]): boolean {
  const seen = new Set<string>();
  for (const l of lines) {
    if (!l.product_id || !l.selected_period) continue;
    if (seen.has(l.product_id)) return true;
    seen.add(l.product_id);
  }
  return false;
}

/** The body lines of `POST invoices/{id}/service-subscriptions`: one entry per product, the first period given. */
export function subscriptionLines(lines: readonly PeriodLine[]): { product_id: string; period_id: string }[] {
  const out: { product_id: string; period_id: string }[] = [];
  for (const l of lines) {
    if (!l.product_id || !l.selected_period || out.some((o) => o.product_id === l.product_id)) continue;
    out.push({ product_id: l.product_id, period_id: l.selected_period });
  }
  return out;
}
