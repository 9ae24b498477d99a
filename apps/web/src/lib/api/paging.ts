// Page-number paging rules shared by the list hooks: the 10000-row window,
// the page parameter, totals and the aggregates that ride with a list answer.

/** The back end serves at most this many rows of one list. */
export const LIST_WINDOW_ROWS = 10_000;

/** One page of a list as the back end answers it. */
export interface ListAnswer<Row> {
  data: Row[];
  total?: number;
  total_count?: number;
  total_pages?: number;
  total_is_estimate?: boolean;
  next_cursor?: string | null;
  summary?: unknown;
  tab_counts?: unknown;
  status_counts?: unknown;
}

export const AGGREGATE_NAMES = ['summary', 'tab_counts', 'status_counts'] as const;
export type AggregateName = (typeof AGGREGATE_NAMES)[number];
export type Aggregates = Partial<Record<AggregateName, unknown>>;

/** The highest page that the window reaches: 500 at 20 rows, 200 at 50, 100 at 100. */
export function lastReachablePage(pageSize: number): number {
  return Math.max(1, Math.floor(LIST_WINDOW_ROWS / pageSize));
}

/** The page of a URL parameter: max(1, floor(value)), 1 when missing or not a number. */
export function pageFromParam(raw: string | null | undefined): number {
  if (raw === null || raw === undefined || raw.trim() === '') return 1;
  const n = Number(raw);
  return Number.isFinite(n) ? Math.max(1, Math.floor(n)) : 1;
}

/** Include lists joined by commas, blanks and repeats dropped. */
export function joinInclude(...lists: ReadonlyArray<readonly string[] | undefined>): string {
  const seen = new Set<string>();
  for (const list of lists) for (const name of list ?? []) if (name.trim() !== '') seen.add(name.trim());
  return [...seen].join(',');
}

/** The aggregates that an include text asks for; `attention` brings `summary` along. */
export function aggregateNames(include: string): AggregateName[] {
  const names = new Set(include.split(',').filter((n) => n !== ''));
  return AGGREGATE_NAMES.filter((n) => names.has(n) || (n === 'summary' && names.has('attention')));
}

export function pickAggregates(answer: ListAnswer<unknown> | undefined, names: readonly AggregateName[]): Aggregates {
  const out: Aggregates = {};
  if (!answer) return out;
  for (const name of names) if (answer[name] !== undefined) out[name] = answer[name];
  return out;
}

const count = (v: unknown): number | undefined => (typeof v === 'number' && Number.isFinite(v) ? v : undefined);

export interface PageTotals {
  total?: number;
  pages?: number;
  hasNext: boolean;
}

export function pageTotals(answer: ListAnswer<unknown>, page: number, pageSize: number): PageTotals {
  const rows = Array.isArray(answer.data) ? answer.data.length : 0;
  const cursor = typeof answer.next_cursor === 'string' && answer.next_cursor !== '';
  let total = count(answer.total) ?? count(answer.total_count);
  if (total === undefined && !cursor && rows > 0) total = (page - 1) * pageSize + rows;
  const givenPages = count(answer.total_pages);
  const pages =
    givenPages !== undefined ? Math.max(1, givenPages) : total !== undefined ? Math.max(1, Math.ceil(total / pageSize)) : undefined;
  const hasNext = page < lastReachablePage(pageSize) && (pages !== undefined ? page < pages : cursor);
  return { total, pages, hasNext };
}

/** Pages of a list held whole in memory (no window): at least one. */
export function memoryPageCount(rows: number, pageSize: number): number {
  return Math.max(1, Math.ceil(rows / pageSize));
}
