// Under a list: the count, rows per page, page buttons, the jump box, and the
// notices of a failed page and of the row window.
import { ChevronLeft, ChevronRight } from 'lucide-react';
import { useEffect, useId, useRef, useState, type FormEvent } from 'react';
import { RetryButton } from '@/core/feedback/retry-button';
import { pageButtons, PAGE_GAP } from '@/core/pager/page-buttons';
import { PAGE_SIZES, type PageSize } from '@/core/api/page-size';
import { LIST_WINDOW_ROWS } from '@/lib/api/paging';
import type { PagedList } from '@/core/api/use-paged-list';
import { buttonClass, FOCUS_RING } from './button-styles';
import { formatCount } from './format';
import { announceText, countText, parseJump, shownRange, windowText } from './pager-text';
import { LIST } from './strings';

/** More pages than this get the jump box. */
const JUMP_ABOVE = 7;

const SELECT = 'h-8 rounded-lg border border-zinc-300 bg-white px-2 text-sm tabular-nums dark:border-zinc-700 dark:bg-zinc-900';

export function Pager<Row>(props: { list: PagedList<Row>; unit?: string }) {
  const { list } = props;
  const ids = useId();
  const [jump, setJump] = useState('');
  const range = shownRange(list.shownPage, list.pageSize, list.rows.length);
  const last = list.pages !== undefined ? Math.min(list.pages, list.lastReachablePage) : undefined;
  const canPrev = list.page > 1;
  const canNext = last !== undefined ? list.page < last : list.hasNext;
  const pageFailed = list.failedAfterData && list.page !== list.shownPage;

  // The live region speaks only after a change of page: filled from the start, it would be
  // read (and copied) as a second copy of the count.
  const firstShown = useRef(list.shownPage);
  const [announce, setAnnounce] = useState('');
  const announcement = announceText(list.shownPage, list.pages, range, list.total, list.totalIsEstimate);
  useEffect(() => {
    if (list.shownPage === firstShown.current) return;
    firstShown.current = -1;
    setAnnounce(announcement);
  }, [list.shownPage, announcement]);

  const onJump = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (last === undefined) return;
    const target = parseJump(jump, last);
    if (target === null) return;
    setJump('');
    list.goTo(target);
  };

  return (
    <div className="grid gap-3 pt-3">
      {pageFailed ? (
        <div
          role="alert"
          className="flex flex-wrap items-center gap-3 rounded-lg bg-amber-50 px-3 py-2 text-sm text-amber-800 dark:bg-amber-400/10 dark:text-amber-300"
        >
          <span>
            {LIST.pageFailedBefore}
            {formatCount(list.page)}
            {LIST.pageFailedAfter}
          </span>
          <RetryButton onRetry={list.refetch} busy={list.isFetching} />
        </div>
      ) : null}

      <div className="flex flex-wrap items-center justify-between gap-3 text-sm">
        <div className="flex flex-wrap items-center gap-3 text-zinc-600 dark:text-zinc-400">
          <span className="tabular-nums" data-pager-count="">
            {countText(range, list.total, list.totalIsEstimate, props.unit)}
          </span>
          <label className="flex items-center gap-2 text-xs">
            {LIST.rowsPerPage}
            <select
              className={`${SELECT} ${FOCUS_RING}`}
              value={list.pageSize}
              onChange={(e) => list.setPageSize(Number(e.target.value) as PageSize)}
            >
              {PAGE_SIZES.map((n) => (
                <option key={n} value={n}>
                  {n}
                </option>
              ))}
            </select>
          </label>
        </div>

        <div className="flex flex-wrap items-center gap-3">
          <nav aria-label={LIST.pages} className="flex flex-wrap items-center gap-1">
            <button
              type="button"
              className={buttonClass({ variant: 'ghost', size: 'sm' })}
              disabled={!canPrev}
              onClick={() => list.goTo(list.page - 1)}
            >
              <ChevronRight aria-hidden="true" size={16} />
              {LIST.previous}
            </button>
            {last !== undefined
              ? pageButtons(list.page, last).map((p, i) =>
                  p === PAGE_GAP ? (
                    <span key={`gap-${i}`} aria-hidden="true" className="px-1 text-zinc-400">
                      {PAGE_GAP}
                    </span>
                  ) : (
                    <button
                      key={p}
                      type="button"
                      aria-current={p === list.page ? 'page' : undefined}
                      className={`${buttonClass({ variant: p === list.page ? 'primary' : 'ghost', size: 'sm', iconOnly: true })} min-w-8 px-2 tabular-nums`}
                      onClick={() => {
                        if (p !== list.page) list.goTo(p);
                      }}
                    >
                      {formatCount(p)}
                    </button>
                  ),
                )
              : null}
            <button
              type="button"
              className={buttonClass({ variant: 'ghost', size: 'sm' })}
              disabled={!canNext}
              onClick={() => list.goTo(list.page + 1)}
            >
              {LIST.next}
              <ChevronLeft aria-hidden="true" size={16} />
            </button>
          </nav>

          {last !== undefined && last > JUMP_ABOVE ? (
            <form onSubmit={onJump} className="flex items-center gap-2 text-xs">
              <label htmlFor={`${ids}-jump`} className="text-zinc-600 dark:text-zinc-400">
                {LIST.goTo}
              </label>
              <input
                id={`${ids}-jump`}
                inputMode="numeric"
                autoComplete="off"
                value={jump}
                onChange={(e) => setJump(e.target.value)}
                aria-describedby={`${ids}-jump-range`}
                className={`${SELECT} w-16 text-center ${FOCUS_RING}`}
              />
              <span id={`${ids}-jump-range`} className="sr-only">
                1–{last}
              </span>
              <button type="submit" className={buttonClass({ variant: 'outline', size: 'sm' })}>
                {LIST.jump}
              </button>
            </form>
          ) : null}
        </div>
      </div>

      {list.pages !== undefined && list.pages > list.lastReachablePage ? (
        <p className="text-xs text-zinc-500 dark:text-zinc-400">{windowText(LIST_WINDOW_ROWS)}</p>
      ) : null}

      <p aria-live="polite" className="sr-only" data-pager-announce="">
        {announce}
      </p>
    </div>
  );
}
