import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiScopeProvider } from '@/core/api/company-seam';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { dashboardCompanyOfPath, prefetchDashboardForPath, useDashboard } from './dashboard';

const CO = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('the dashboard prefetch', () => {
  it.each([
    [`/c/${CO}`, CO],
    [`/C/${CO.toUpperCase()}/Dashboard/`, CO],
    [`/c/${CO}/invoices`, null],
    [`/c/${CO}/dashboard/x`, null],
    ['/c/alnoor', null],
    ['/dashboard', null],
  ])('%s opens the dashboard of %s', (path, want) => {
    expect(dashboardCompanyOfPath(path)).toBe(want);
  });

  it('warms the very query the page reads, so the page asks nothing more', async () => {
    const seen = stubFetch(() => json(200, { range: '14days', data: { sales: { total: 7 } }, blocks: {} }));
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    expect(prefetchDashboardForPath(client, `/c/${CO.toUpperCase()}`)).toBe(true);
    await waitFor(() => expect(client.getQueryData(['dashboard', CO, '14days'])).toBeDefined());

    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={client}>
        <ApiScopeProvider companyId={CO}>{children}</ApiScopeProvider>
      </QueryClientProvider>
    );
    const { result } = renderHook(() => useDashboard('14days'), { wrapper });
    expect(result.current.data).toMatchObject({ sales: { total: 7 }, range: '14days' });
    expect(seen).toHaveLength(1);
  });
});
