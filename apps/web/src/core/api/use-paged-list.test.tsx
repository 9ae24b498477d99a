import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, render, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { createMemoryRouter, RouterProvider, useSearchParams } from 'react-router';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { ApiScopeProvider } from './company-seam';
import { resetPageSizes } from './page-size';
import { deferred, json, stubFetch, type Handler } from '@/lib/api/testing/fetch-stub';
import { usePagedList, type PagedList, type PagedListOptions } from './use-paged-list';

type Row = { n: number };

/** Rows numbered by their place in a list of `total` rows. */
const listHandler =
  (total = 1000): Handler =>
  (req) => {
    const page = Number(req.url.searchParams.get('page'));
    const size = Number(req.url.searchParams.get('page_size'));
    const data = Array.from({ length: Math.max(0, Math.min(size, total - (page - 1) * size)) }, (_, i) => ({
      n: (page - 1) * size + i + 1,
    }));
    return json(200, { data, total });
  };

function setup(initial: string, options: PagedListOptions = {}) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const view: { list?: PagedList<Row>; setLocal?: (v: string) => void } = {};
  function Page() {
    const [params] = useSearchParams();
    const [local, setLocal] = useState('');
    view.setLocal = setLocal;
    view.list = usePagedList<Row>('invoices', 'invoices', { status: params.get('status'), kind: local }, options);
    return null;
  }
  const router = createMemoryRouter([{ path: '/', element: <Page /> }], { initialEntries: [initial] });
  render(
    <QueryClientProvider client={client}>
      <ApiScopeProvider companyId="co1" userId="u1">
        <RouterProvider router={router} />
      </ApiScopeProvider>
    </QueryClientProvider>,
  );
  return { router, list: () => view.list!, setLocal: (v: string) => view.setLocal!(v) };
}

const asked = (seen: { url: URL }[]) => seen.map((r) => r.url.search);

beforeEach(() => {
  localStorage.clear();
  resetPageSizes();
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

it('with page size 50 sends no request for page 201 and reports it beyond the window; page 200 is asked', async () => {
  localStorage.setItem('qalamor.pagesize.u1', '50');
  const seen = stubFetch(listHandler(20000));
  const { router, list } = setup('/?page=201');
  expect(list()).toMatchObject({ page: 201, beyondWindow: true, lastReachablePage: 200, rows: [] });
  await act(() => router.navigate('/?page=200'));
  await waitFor(() => expect(list().rows).toHaveLength(50));
  expect(asked(seen)).toEqual(['?page=200&page_size=50']);
  expect(list()).toMatchObject({ beyondWindow: false, hasNext: false, total: 20000, pages: 400 });
});

it('a filter change on page 7 returns to page 1 in place; back restores page 7 with the old filter', async () => {
  const seen = stubFetch(listHandler());
  const { router, list } = setup('/?status=draft&page=7');
  await waitFor(() => expect(list().rows[0]).toEqual({ n: 121 }));
  await act(() => router.navigate('/?status=paid&page=7'));
  await waitFor(() => expect(router.state.location.search).toBe('?status=paid'));
  await waitFor(() => expect(list().rows[0]).toEqual({ n: 1 }));
  expect(list().page).toBe(1);
  await act(() => router.navigate(-1));
  expect(router.state.location.search).toBe('?status=draft&page=7');
  await waitFor(() => expect(list().rows[0]).toEqual({ n: 121 }));
  expect(list().page).toBe(7);
  // No page of the new filter other than the first was ever asked for.
  expect(asked(seen).filter((q) => q.includes('paid'))).toEqual(['?status=paid&page=1&page_size=20']);
  // Going back asks the old filter's page 7 again (from cache), never its page 1.
  expect(asked(seen)).not.toContain('?status=draft&page=1&page_size=20');
});

it('a filter held in the page resets the page too, replacing the history entry', async () => {
  stubFetch(listHandler());
  const { router, list, setLocal } = setup('/?page=3');
  await waitFor(() => expect(list().rows[0]).toEqual({ n: 41 }));
  act(() => setLocal('service'));
  await waitFor(() => expect(router.state.location.search).toBe(''));
  expect(list().page).toBe(1);
  expect(router.state.historyAction).toBe('REPLACE');
});

it('moving to a page writes the parameter as a new entry, omitted for page 1', async () => {
  stubFetch(listHandler());
  const { router, list } = setup('/');
  await waitFor(() => expect(list().rows).toHaveLength(20));
  act(() => list().goTo(3));
  await waitFor(() => expect(list().rows[0]).toEqual({ n: 41 }));
  expect(router.state.location.search).toBe('?page=3');
  expect(router.state.historyAction).toBe('PUSH');
  act(() => list().goTo(1));
  await waitFor(() => expect(router.state.location.search).toBe(''));
});

it('changing the page size goes back to page 1', async () => {
  stubFetch(listHandler());
  const { router, list } = setup('/?page=4');
  await waitFor(() => expect(list().rows[0]).toEqual({ n: 61 }));
  act(() => list().setPageSize(100));
  await waitFor(() => expect(list().rows).toHaveLength(100));
  expect(list().rows[0]).toEqual({ n: 1 });
  expect(router.state.location.search).toBe('');
});

it('asks aggregates with one extra one-row request for page 1 when another page is shown', async () => {
  const seen = stubFetch((req, i) => {
    if (req.url.searchParams.get('page_size') === '1') return json(200, { data: [{ n: 1 }], total: 45, summary: { due: 7 } });
    return listHandler(45)(req, i);
  });
  const { list } = setup('/?page=2', { include: ['stats'], extraInclude: ['attention'] });
  await waitFor(() => expect(list().aggregates.summary).toEqual({ due: 7 }));
  expect(asked(seen).sort()).toEqual(['?page=1&page_size=1&include=stats%2Cattention', '?page=2&page_size=20&include=stats%2Cattention']);
});

it('keeps the previous page on screen while the next loads, and after it failed', async () => {
  const second = deferred<Response>();
  stubFetch((req, i) => (req.url.searchParams.get('page') === '2' ? second.promise : listHandler(45)(req, i)));
  const { list } = setup('/');
  await waitFor(() => expect(list().rows).toHaveLength(20));
  act(() => list().goTo(2));
  await waitFor(() => expect(list().page).toBe(2));
  expect(list()).toMatchObject({ shownPage: 1, isPageLoading: true, isFirstLoad: false });
  expect(list().rows[0]).toEqual({ n: 1 });
  second.resolve(json(500, { detail_ar: 'خطأ' }));
  await waitFor(() => expect(list().failedAfterData).toBe(true));
  expect(list()).toMatchObject({ shownPage: 1, page: 2 });
  expect(list().rows[0]).toEqual({ n: 1 });
  expect(list().error).toMatchObject({ status: 500 });
});
