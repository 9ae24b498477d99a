// A company list read forward by cursor ("load more").
import { keepPreviousData, useInfiniteQuery, type InfiniteData } from '@tanstack/react-query';
import { useApiScope } from './company-seam';
import { companyPath } from '@/lib/api/company-path';
import type { ListAnswer } from '@/lib/api/paging';
import { cleanQuery, type QueryRecord } from '@/lib/api/query-string';
import { apiKeys } from '@/lib/api/query-keys';
import { apiGet } from '@/lib/api/request';

export interface CursorListOptions {
  /** Rows per request; 20 by default. */
  limit?: number;
  /** Extra query of the first request only. */
  firstQuery?: QueryRecord;
  /** Extra query of every later request. */
  laterQuery?: QueryRecord;
  staleTime?: number;
  enabled?: boolean;
}

export interface CursorList<Row> {
  rows: Row[];
  pages: ListAnswer<Row>[];
  hasNext: boolean;
  loadMore(): void;
  isFirstLoad: boolean;
  isFetching: boolean;
  isLoadingMore: boolean;
  /** The rows shown belong to the previous filters while the new ones load. */
  isPlaceholder: boolean;
  error: unknown;
  refetch(): void;
}

export function useCursorList<Row = unknown>(
  resource: string,
  path: string,
  filters?: QueryRecord,
  options: CursorListOptions = {},
): CursorList<Row> {
  const { companyId } = useApiScope();
  const cleaned = cleanQuery(filters);
  const limit = options.limit ?? 20;
  const query = useInfiniteQuery<ListAnswer<Row>, Error, InfiniteData<ListAnswer<Row>, string | null>, readonly unknown[], string | null>({
    queryKey: apiKeys.cursor(resource, companyId, path, cleaned),
    queryFn: ({ pageParam, signal }) =>
      companyId === null
        ? Promise.reject<ListAnswer<Row>>(new Error('no company to list'))
        : apiGet<ListAnswer<Row>>(companyPath(companyId, path), {
            query: {
              limit,
              cursor: pageParam,
              ...cleaned,
              ...cleanQuery(pageParam === null ? options.firstQuery : options.laterQuery),
            },
            signal,
          }),
    initialPageParam: null,
    getNextPageParam: (last) => (typeof last?.next_cursor === 'string' && last.next_cursor !== '' ? last.next_cursor : undefined),
    enabled: companyId !== null && (options.enabled ?? true),
    staleTime: options.staleTime ?? 30_000,
    placeholderData: keepPreviousData,
  });
  const pages = query.data?.pages ?? [];
  return {
    rows: pages.flatMap((p) => (Array.isArray(p?.data) ? p.data : [])),
    pages,
    hasNext: query.hasNextPage,
    loadMore: () => {
      if (query.hasNextPage && !query.isFetchingNextPage) void query.fetchNextPage();
    },
    isFirstLoad: query.data === undefined && query.isFetching,
    isFetching: query.isFetching,
    isLoadingMore: query.isFetchingNextPage,
    isPlaceholder: query.isPlaceholderData,
    error: query.error,
    refetch: () => void query.refetch(),
  };
}
