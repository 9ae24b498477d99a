import { Skeleton } from '@/core/kit';

const CARDS = 6;

/** The first load: card-shaped blocks in the dashboard's grid. */
export function SkeletonCards() {
  return (
    <div aria-busy="true" data-dashboard-skeleton="" className="grid grid-cols-1 gap-4 md:grid-cols-2 xl:grid-cols-3">
      {Array.from({ length: CARDS }, (_, i) => (
        <div key={i} className="grid gap-3 rounded-xl border border-zinc-200 bg-white p-4 dark:border-zinc-800 dark:bg-zinc-900">
          <Skeleton className="h-3 w-1/3" />
          <Skeleton className="h-7 w-1/2" />
          <Skeleton className="h-3 w-2/3" />
        </div>
      ))}
    </div>
  );
}
