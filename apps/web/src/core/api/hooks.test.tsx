import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiScopeProvider } from './company-seam';
import { useMe } from './me';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { useCompanyMutation } from './use-company-mutation';
import { useCompanyQuery } from './use-company-query';
import { useCursorList } from './use-cursor-list';
import { getV2Lock, recordV2Lock, resetV2Locks } from '@/lib/api/v2-lock';

function harness(companyId: string | null = 'Co/1') {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>
      <ApiScopeProvider companyId={companyId} userId="u1">
        {children}
      </ApiScopeProvider>
    </QueryClientProvider>
  );
  return { client, wrapper };
}

beforeEach(() => resetV2Locks());
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('useCompanyQuery', () => {
  it('gets the company path with the cleaned query under a key of resource and company', async () => {
    const seen = stubFetch(() => json(200, { id: 'i1' }));
    const { client, wrapper } = harness();
    const { result } = renderHook(() => useCompanyQuery('invoices', 'invoices/i1', { include: 'events', q: '' }), {
      wrapper,
    });
    await waitFor(() => expect(result.current.data).toEqual({ id: 'i1' }));
    expect(seen[0]!.url.pathname + seen[0]!.url.search).toBe('/v1/companies/Co%2F1/invoices/i1?include=events');
    expect(
      client
        .getQueryCache()
        .getAll()
        .map((q) => q.queryKey),
    ).toEqual([['invoices', 'Co/1', 'invoices/i1', { include: 'events' }]]);
  });

  it.each([
    ['the path is null', 'Co', null],
    ['no company is chosen', null, 'invoices'],
  ])('sends nothing while %s', async (_label, companyId, path) => {
    const seen = stubFetch(() => json(200, {}));
    const { wrapper } = harness(companyId);
    const { result } = renderHook(() => useCompanyQuery('invoices', path), { wrapper });
    expect(result.current.fetchStatus).toBe('idle');
    expect(seen).toHaveLength(0);
  });
});

describe('useCompanyMutation', () => {
  it('posts once, never retries, and invalidates the named resources of this company, then its dashboard', async () => {
    const seen = stubFetch((req) => (req.method === 'GET' ? json(200, {}) : json(503, {})));
    const { client, wrapper } = harness('co1');
    const keys = [
      ['purchases', 'co1', 'purchases', {}],
      ['suppliers', 'co1', 'suppliers/s1', {}],
      ['purchases', 'co2', 'purchases', {}],
      ['products', 'co1', 'products', {}],
      ['dashboard', 'co1', '14days'],
      ['me'],
    ];
    for (const key of keys) client.setQueryData(key, {});
    const { result } = renderHook(() => useCompanyMutation('purchases', { invalidates: ['purchases', 'suppliers', 'me'] }), { wrapper });
    await act(async () => {
      await result.current.mutateAsync({ id: 'p1' }).catch(() => undefined);
    });
    expect(seen.filter((r) => r.method === 'POST')).toHaveLength(1);
    expect(result.current.error).toMatchObject({ status: 503, carriesClientId: true });
    // A failed write invalidates nothing.
    expect(keys.map((k) => client.getQueryState(k)!.isInvalidated)).toEqual([false, false, false, false, false, false]);

    vi.stubGlobal(
      'fetch',
      vi.fn(async () => json(201, { id: 'p2' })),
    );
    await act(async () => {
      await result.current.mutateAsync({ id: 'p2' });
    });
    expect(keys.map((k) => client.getQueryState(k)!.isInvalidated)).toEqual([true, true, false, false, true, true]);
  });

  it('builds the path from the body and sends the method asked for', async () => {
    const seen = stubFetch(() => json(204));
    const { wrapper } = harness('co1');
    const { result } = renderHook(() => useCompanyMutation<void, { id: string }>((row) => `invoices/${row.id}`, { method: 'DELETE' }), {
      wrapper,
    });
    await act(async () => {
      await result.current.mutateAsync({ id: 'i9' });
    });
    expect(seen.map((r) => `${r.method} ${r.path}`)).toEqual(['DELETE /v1/companies/co1/invoices/i9']);
  });
});

describe('useCursorList', () => {
  it('asks each further page with the previous next_cursor and the extra query of later pages', async () => {
    const seen = stubFetch((req) =>
      req.url.searchParams.get('cursor') === 'c2'
        ? json(200, { data: [{ n: 3 }] })
        : json(200, { data: [{ n: 1 }, { n: 2 }], next_cursor: 'c2' }),
    );
    const { wrapper } = harness('co1');
    const { result } = renderHook(
      () =>
        useCursorList<{ n: number }>(
          'notifications',
          'notifications',
          { unread: 'true', q: null },
          {
            limit: 2,
            firstQuery: { include: 'count' },
            laterQuery: { light: 1 },
          },
        ),
      { wrapper },
    );
    await waitFor(() => expect(result.current.rows).toHaveLength(2));
    expect(result.current.hasNext).toBe(true);
    act(() => result.current.loadMore());
    await waitFor(() => expect(result.current.rows).toEqual([{ n: 1 }, { n: 2 }, { n: 3 }]));
    expect(result.current.hasNext).toBe(false);
    expect(seen.map((r) => r.url.search)).toEqual(['?limit=2&unread=true&include=count', '?limit=2&cursor=c2&unread=true&light=1']);
  });
});

describe('useMe', () => {
  it('reads /v1/me under "me" and clears the lock of a company it shows enabled', async () => {
    recordV2Lock('CO1', true);
    recordV2Lock('co2', false);
    stubFetch(() =>
      json(200, {
        user: { email: 'a@b.jo' },
        companies: [
          { id: 'Co1', name: 'A', role: 'owner', v2: { enabled: true, can_switch: true } },
          { id: 'co2', name: 'B', role: 'viewer', v2: { enabled: false, can_switch: false } },
        ],
      }),
    );
    const { client, wrapper } = harness(null);
    const { result } = renderHook(() => useMe(), { wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(client.getQueryData(['me'])).toMatchObject({ user: { email: 'a@b.jo' } });
    expect(getV2Lock('co1')).toBeUndefined();
    expect(getV2Lock('co2')).toEqual({ canSwitch: false });
  });
});
