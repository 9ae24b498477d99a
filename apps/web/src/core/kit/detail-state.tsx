import { FileQuestion } from 'lucide-react';
import type { ReactNode } from 'react';
import { LoadErrorState } from '@/core/feedback/load-error-state';
import { AppLink } from '@/core/routing/app-link';
import { ApiError } from '@/lib/api/api-error';
import { buttonClass } from './button-styles';
import { Skeleton } from './skeleton';
import { DETAIL_NOT_FOUND_TEXT_AR } from './strings';

export interface DetailQuery {
  isLoading: boolean;
  error: unknown;
  refetch?: () => unknown;
  isFetching?: boolean;
}

export interface DetailStateProps {
  query: DetailQuery;
  /** The page's title, shown by the not-found state. */
  title: string;
  backTo: string;
  backLabel: string;
  /** The loaded page; a function is called only once the record is there. */
  children: ReactNode | (() => ReactNode);
}

function DetailSkeleton() {
  return (
    <div aria-busy="true" className="grid gap-6">
      <Skeleton className="h-3 w-40" />
      <Skeleton className="h-8 w-64" />
      <div className="grid gap-4 md:grid-cols-3">
        <Skeleton className="h-24" />
        <Skeleton className="h-24" />
        <Skeleton className="h-24" />
      </div>
      <Skeleton className="h-64 rounded-xl" />
    </div>
  );
}

/** The body of a detail page: loading, not found, failed, or the page itself. */
export function DetailState({ query, title, backTo, backLabel, children }: DetailStateProps) {
  if (query.isLoading) return <DetailSkeleton />;
  if (query.error) {
    if (query.error instanceof ApiError && query.error.status === 404) {
      return (
        <section role="alert" className="mx-auto grid max-w-md justify-items-center gap-3 px-4 py-12 text-center">
          <FileQuestion aria-hidden="true" size={40} className="text-zinc-400" />
          <h1 className="text-xl font-bold">{title}</h1>
          <p className="text-sm text-zinc-600 dark:text-zinc-400">{DETAIL_NOT_FOUND_TEXT_AR}</p>
          <AppLink to={backTo} className={buttonClass({ variant: 'outline' })}>
            {backLabel}
          </AppLink>
        </section>
      );
    }
    const refetch = query.refetch;
    return <LoadErrorState error={query.error} onRetry={refetch ? () => void refetch() : undefined} retrying={query.isFetching} />;
  }
  return <>{typeof children === 'function' ? children() : children}</>;
}
