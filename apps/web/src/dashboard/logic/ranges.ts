// The sales periods of the dashboard, as the back end names them.
import { RANGE_LABELS_AR } from '../strings';

export const DASHBOARD_RANGES = ['7days', '14days', 'month', 'year'] as const;
export type DashboardRange = (typeof DASHBOARD_RANGES)[number];
export const DEFAULT_DASHBOARD_RANGE: DashboardRange = '14days';

export function isDashboardRange(value: unknown): value is DashboardRange {
  return typeof value === 'string' && (DASHBOARD_RANGES as readonly string[]).includes(value);
}

/** The range of a URL parameter; anything unknown is the default. */
export function parseRange(value: string | null | undefined): DashboardRange {
  return isDashboardRange(value) ? value : DEFAULT_DASHBOARD_RANGE;
}

export function rangeLabel(range: DashboardRange): string {
  return RANGE_LABELS_AR[range];
}
