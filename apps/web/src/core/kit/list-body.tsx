// The body of a paged list: one of its states, then the rows and the pager.
import { FileX, SearchX } from 'lucide-react';
import { useEffect, useRef, type ReactNode } from 'react';
import { LoadErrorState } from '@/core/feedback/load-error-state';
import { RetryButton } from '@/core/feedback/retry-button';
import { LIST_WINDOW_ROWS } from '@/lib/api/paging';
import type { PagedList } from '@/core/api/use-paged-list';
import { Button } from './button';
import { EmptyState } from './empty-state';
import { formatCount } from './format';
import { Pager } from './pager';
import { windowText } from './pager-text';
import { TableSkeleton } from './skeleton';
import { CLEAR_FILTERS, LIST, NO_RESULTS_HINT, NO_RESULTS_TITLE } from './strings';

export type ListState = 'beyond-window' | 'failed' | 'first-load' | 'no-such-page' | 'rows' | 'no-results' | 'empty';

/** Which state a list is in, checked in this order. */
export function listState(list: PagedList<unknown>, hasFilters: boolean): ListState {
  if (list.beyondWindow) return 'beyond-window';
  if (list.rows.length === 0 && list.error) return 'failed';
  if (list.isFirstLoad) return 'first-load';
  if (list.rows.length === 0 && list.shownPage > 1) return 'no-such-page';
  if (list.rows.length > 0) return 'rows';
  return hasFilters ? 'no-results' : 'empty';
}

export interface ListBodyProps<Row> {
  list: PagedList<Row>;
  /** Filters or search narrow the list now. */
  hasFilters?: boolean;
  onClearFilters?: () => void;
  /** The page's own state for a list with no rows at all. */
  empty: ReactNode;
  /** The unit's Arabic plural, after the total of the count ("فواتير"). */
  unit?: string;
  /** The rows on screen, usually a `DataTable`; `dimmed` while the next page loads. */
  children: (rows: Row[], view: { dimmed: boolean }) => ReactNode;
}

export function ListBody<Row>({ list, hasFilters = false, onClearFilters, empty, unit, children }: ListBodyProps<Row>) {
  const top = useRef<HTMLDivElement>(null);
  const lastPage = useRef(list.page);

  // A new page starts at the list's top when that has scrolled out of view above.
  useEffect(() => {
    if (lastPage.current === list.page) return;
    lastPage.current = list.page;
    const el = top.current;
    if (el && el.getBoundingClientRect().top < 0) el.scrollIntoView({ block: 'start' });
  }, [list.page]);

  const state = listState(list as PagedList<unknown>, hasFilters);
  let body: ReactNode;
  switch (state) {
    case 'beyond-window':
      body = (
        <EmptyState
          icon={FileX}
          title={LIST.beyondTitle}
          text={windowText(LIST_WINDOW_ROWS)}
          actions={
            <Button variant="primary" onClick={() => list.goTo(list.lastReachablePage)}>
              {LIST.toLastPage}
            </Button>
          }
        />
      );
      break;
    case 'failed':
      body = <LoadErrorState error={list.error} onRetry={list.refetch} retrying={list.isFetching} />;
      break;
    case 'first-load':
      body = <TableSkeleton />;
      break;
    case 'no-such-page':
      body = (
        <EmptyState
          icon={FileX}
          title={`${LIST.noPageBefore}${formatCount(list.page)}`}
          text={LIST.noPageText}
          actions={
            <Button variant="primary" onClick={() => list.goTo(1)}>
              {LIST.toFirstPage}
            </Button>
          }
        />
      );
      break;
    case 'rows': {
      const refreshFailed = list.failedAfterData && list.page === list.shownPage;
      body = (
        <>
          {list.isFetching ? (
            <div role="status" className="relative mb-2 h-0.5 overflow-hidden rounded-full bg-brand-100 dark:bg-brand-950">
              <span className="absolute inset-y-0 start-0 w-1/3 animate-pulse rounded-full bg-brand-600 dark:bg-brand-400" />
              <span className="sr-only">{LIST.refreshing}</span>
            </div>
          ) : null}
          {refreshFailed ? (
            <div
              role="alert"
              className="mb-3 flex flex-wrap items-center gap-3 rounded-lg bg-amber-50 px-3 py-2 text-sm text-amber-800 dark:bg-amber-400/10 dark:text-amber-300"
            >
              <span>{LIST.refreshFailed}</span>
              <RetryButton onRetry={list.refetch} busy={list.isFetching} />
            </div>
          ) : null}
          {children(list.rows, { dimmed: list.isPageLoading })}
          <Pager list={list} unit={unit} />
        </>
      );
      break;
    }
    case 'no-results':
      body = (
        <EmptyState
          icon={SearchX}
          title={NO_RESULTS_TITLE}
          text={NO_RESULTS_HINT}
          actions={
            onClearFilters ? (
              <Button variant="outline" onClick={onClearFilters}>
                {CLEAR_FILTERS}
              </Button>
            ) : undefined
          }
        />
      );
      break;
    case 'empty':
      body = empty;
      break;
  }

  return (
    <div ref={top} data-list-state={state} className="scroll-mt-20">
      {body}
    </div>
  );
}
