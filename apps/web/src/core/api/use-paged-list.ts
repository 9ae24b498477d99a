// A company list paged by number, the page kept in the URL.
import { hashKey, keepPreviousData, useQuery } from '@tanstack/react-query';
import { useCallback, useLayoutEffect, useRef, useState } from 'react';
import { useLocation, useNavigationType, useSearchParams } from 'react-router';
import { useApiScope } from './company-seam';
import { companyPath } from '@/lib/api/company-path';
import { usePageSize, type PageSize } from './page-size';
import {
  aggregateNames,
  joinInclude,
  lastReachablePage,
  pageFromParam,
  pageTotals,
  pickAggregates,
  type Aggregates,
  type ListAnswer,
} from '@/lib/api/paging';
import { cleanQuery, type QueryRecord } from '@/lib/api/query-string';
import { apiKeys } from '@/lib/api/query-keys';
import { apiGet } from '@/lib/api/request';

export interface PagedListOptions {
  /** Extra blocks asked of the back end (`stats`, `summary`, `tab_counts`, …). */
  include?: readonly string[];
  /** More include names from the caller, joined after `include`. */
  extraInclude?: readonly string[];
  /** URL search parameter of the page; "page" by default. */
  pageParam?: string;
  /** Fresh time in ms; 30 s by default. */
  staleTime?: number;
  /** Fetch aggregates with an extra one-row page-1 request when another page is shown; true by default. */
  aggregates?: boolean;
  enabled?: boolean;
}

export interface PagedList<Row> {
  /** Rows on screen: the asked page, or the last good one while it loads or after it failed. */
  rows: Row[];
  /** The page asked for in the URL. */
  page: number;
  /** The page whose rows are on screen. */
  shownPage: number;
  pageSize: PageSize;
  setPageSize(size: PageSize): void;
  lastReachablePage: number;
  /** The asked page lies beyond the 10000-row window; nothing was requested. */
  beyondWindow: boolean;
  total?: number;
  totalIsEstimate: boolean;
  pages?: number;
  hasNext: boolean;
  aggregates: Aggregates;
  goTo(page: number): void;
  /** Nothing to show yet and a request under way. */
  isFirstLoad: boolean;
  isFetching: boolean;
  /** Another page is on screen while the asked one loads. */
  isPageLoading: boolean;
  error: unknown;
  /** The rows on screen are the last good ones: the latest request failed. */
  failedAfterData: boolean;
  refetch(): void;
}

interface Shown<Row> {
  answer: ListAnswer<Row>;
  page: number;
}

export function usePagedList<Row = unknown>(
  resource: string,
  path: string,
  filters?: QueryRecord,
  options: PagedListOptions = {},
): PagedList<Row> {
  const { companyId, userId } = useApiScope();
  const [pageSize, setPageSize] = usePageSize(userId);
  const pageParam = options.pageParam ?? 'page';
  const include = joinInclude(options.include, options.extraInclude);
  const cleaned = cleanQuery(filters);
  const filterKey = hashKey([companyId, path, cleaned, include, pageSize]);

  const location = useLocation();
  const navigationType = useNavigationType();
  const [searchParams, setSearchParams] = useSearchParams();
  const urlPage = pageFromParam(searchParams.get(pageParam));

  // A change of filters sends the list back to page 1, unless it came with a
  // back/forward step that restores the page of that entry.
  const seen = useRef({ filterKey, locationKey: location.key });
  const [forcedFirstFor, setForcedFirstFor] = useState<string | null>(null);
  const changedHere = seen.current.filterKey !== filterKey && !(navigationType === 'POP' && seen.current.locationKey !== location.key);
  const page = changedHere || forcedFirstFor === filterKey ? 1 : urlPage;

  useLayoutEffect(() => {
    const before = seen.current;
    seen.current = { filterKey, locationKey: location.key };
    const hasParam = searchParams.has(pageParam);
    if (before.filterKey !== filterKey) {
      const backForward = navigationType === 'POP' && before.locationKey !== location.key;
      if (!backForward && hasParam) {
        setForcedFirstFor(filterKey);
        setSearchParams(
          (prev) => {
            const next = new URLSearchParams(prev);
            next.delete(pageParam);
            return next;
          },
          { replace: true },
        );
      }
    } else if (forcedFirstFor !== null && !hasParam) {
      setForcedFirstFor(null);
    }
  }, [filterKey, location.key, navigationType, searchParams, pageParam, setSearchParams, forcedFirstFor]);

  const goTo = useCallback(
    (target: number) => {
      const n = Math.max(1, Math.floor(target));
      setForcedFirstFor(null);
      setSearchParams((prev) => {
        const next = new URLSearchParams(prev);
        if (n === 1) next.delete(pageParam);
        else next.set(pageParam, String(n));
        return next;
      });
    },
    [pageParam, setSearchParams],
  );

  const lastPage = lastReachablePage(pageSize);
  const beyondWindow = page > lastPage;
  const enabled = companyId !== null && (options.enabled ?? true);
  const staleTime = options.staleTime ?? 30_000;
  const fetchPage =
    (p: number, size: number) =>
    ({ signal }: { signal: AbortSignal }) =>
      companyId === null
        ? Promise.reject<ListAnswer<Row>>(new Error('no company to list'))
        : apiGet<ListAnswer<Row>>(companyPath(companyId, path), {
            query: { ...cleaned, page: p, page_size: size, include },
            signal,
          });

  const query = useQuery({
    queryKey: apiKeys.page(resource, companyId, path, cleaned, { include, page, pageSize }),
    queryFn: fetchPage(page, pageSize),
    enabled: enabled && !beyondWindow,
    staleTime,
    placeholderData: keepPreviousData,
  });

  const names = options.aggregates === false ? [] : aggregateNames(include);
  const aggregateQuery = useQuery({
    queryKey: apiKeys.page(resource, companyId, path, cleaned, { include, page: 1, pageSize: 1 }),
    queryFn: fetchPage(1, 1),
    enabled: enabled && !beyondWindow && names.length > 0 && page !== 1,
    staleTime,
  });

  // What was last shown, kept for the page that loads or fails next.
  const lastGood = useRef<Shown<Row> | null>(null);
  const fresh = query.data !== undefined && !query.isPlaceholderData;
  if (fresh) lastGood.current = { answer: query.data, page };
  const shown: Shown<Row> | null = fresh ? { answer: query.data, page } : lastGood.current;

  const remembered = useRef(new Map<string, Aggregates>());
  const aggregates: Aggregates = {
    ...remembered.current.get(filterKey),
    ...(page !== 1 ? pickAggregates(aggregateQuery.data, names) : {}),
    ...(fresh ? pickAggregates(query.data, names) : {}),
  };
  if (names.length > 0) remembered.current.set(filterKey, aggregates);

  const totals = shown ? pageTotals(shown.answer, shown.page, pageSize) : { hasNext: false };
  const failed = query.isError;
  return {
    rows: beyondWindow ? [] : (shown?.answer.data ?? []),
    page,
    shownPage: shown?.page ?? page,
    pageSize,
    setPageSize,
    lastReachablePage: lastPage,
    beyondWindow,
    total: totals.total,
    totalIsEstimate: shown?.answer.total_is_estimate === true,
    pages: totals.pages,
    hasNext: totals.hasNext,
    aggregates,
    goTo,
    isFirstLoad: shown === null && query.isFetching,
    isFetching: query.isFetching,
    isPageLoading: query.isPlaceholderData && query.isFetching,
    error: query.error,
    failedAfterData: failed && shown !== null,
    refetch: () => void query.refetch(),
  };
}
