/** What a page shows while its module loads: a title bar and one large block. */
export function PageSkeleton() {
  return (
    <div aria-busy="true" className="grid gap-6 p-6">
      <div data-skeleton="" className="h-10 w-60 animate-pulse rounded-lg bg-zinc-200 dark:bg-zinc-800" />
      <div data-skeleton="" className="h-64 w-full animate-pulse rounded-[20px] bg-zinc-100 dark:bg-zinc-800/60" />
    </div>
  );
}
