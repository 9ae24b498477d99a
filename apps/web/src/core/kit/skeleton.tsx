// Placeholders while data loads.

/** One pulsing block; size it with classes. */
export function Skeleton(props: { className?: string }) {
  return (
    <div
      data-skeleton=""
      aria-hidden="true"
      className={`animate-pulse rounded-lg bg-zinc-200 dark:bg-zinc-800 ${props.className ?? 'h-4 w-full'}`}
    />
  );
}

const WIDE_ROWS = 8;
const SMALL_CARDS = 6;

/** A list's first load: 8 table rows on wide screens, 6 cards on small ones. */
export function TableSkeleton(props: { columns?: number }) {
  const columns = Math.max(1, props.columns ?? 5);
  return (
    <div aria-busy="true" data-table-skeleton="">
      <div className="hidden overflow-hidden rounded-xl border border-zinc-200 bg-white md:block dark:border-zinc-800 dark:bg-zinc-900">
        <div className="flex gap-4 border-b border-zinc-200 px-4 py-3 dark:border-zinc-800">
          {Array.from({ length: columns }, (_, i) => (
            <Skeleton key={i} className="h-3 flex-1" />
          ))}
        </div>
        {Array.from({ length: WIDE_ROWS }, (_, r) => (
          <div
            key={r}
            data-skeleton-row=""
            className="flex gap-4 border-b border-zinc-100 px-4 py-3.5 last:border-0 dark:border-zinc-800/60"
          >
            {Array.from({ length: columns }, (_, i) => (
              <Skeleton key={i} className={`h-4 flex-1 ${i === 0 ? 'max-w-48' : ''}`} />
            ))}
          </div>
        ))}
      </div>
      <div className="grid gap-2 md:hidden">
        {Array.from({ length: SMALL_CARDS }, (_, r) => (
          <div
            key={r}
            data-skeleton-card=""
            className="grid gap-2 rounded-xl border border-zinc-200 bg-white p-4 dark:border-zinc-800 dark:bg-zinc-900"
          >
            <div className="flex justify-between gap-4">
              <Skeleton className="h-4 w-1/2" />
              <Skeleton className="h-4 w-20" />
            </div>
            <Skeleton className="h-3 w-1/3" />
          </div>
        ))}
      </div>
    </div>
  );
}
