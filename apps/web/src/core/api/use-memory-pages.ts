// Pages of a list already whole in memory: the same page-size choice and page
// parameter as the paged lists, without the row window.
import { useCallback } from 'react';
import { useSearchParams } from 'react-router';
import { useApiScope } from './company-seam';
import { usePageSize, type PageSize } from './page-size';
import { memoryPageCount, pageFromParam } from '@/lib/api/paging';

export interface MemoryPages<Row> {
  rows: Row[];
  page: number;
  pages: number;
  pageSize: PageSize;
  setPageSize(size: PageSize): void;
  goTo(page: number): void;
}

export function useMemoryPages<Row>(all: readonly Row[], options: { pageParam?: string } = {}): MemoryPages<Row> {
  const { userId } = useApiScope();
  const [pageSize, setPageSize] = usePageSize(userId);
  const pageParam = options.pageParam ?? 'page';
  const [searchParams, setSearchParams] = useSearchParams();
  const pages = memoryPageCount(all.length, pageSize);
  const page = Math.min(pageFromParam(searchParams.get(pageParam)), pages);
  const goTo = useCallback(
    (target: number) => {
      const n = Math.max(1, Math.floor(target));
      setSearchParams((prev) => {
        const next = new URLSearchParams(prev);
        if (n === 1) next.delete(pageParam);
        else next.set(pageParam, String(n));
        return next;
      });
    },
    [pageParam, setSearchParams],
  );
  return {
    rows: all.slice((page - 1) * pageSize, page * pageSize),
    page,
    pages,
    pageSize,
    setPageSize,
    goTo,
  };
}
