import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { ApiScopeProvider } from '@/core/api/company-seam';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import { PeriodLockBanner } from './period-lock-banner';
import { usePeriodLock, type PeriodLockOptions } from './use-period-lock';

let setDate: (d: string) => void = () => {};

function Form(props: { initial: string; options?: PeriodLockOptions }) {
  const [date, set] = useState(props.initial);
  setDate = set;
  const lock = usePeriodLock([date], props.options);
  return <PeriodLockBanner state={lock} showClosedThrough />;
}

function mount(initial: string, options?: PeriodLockOptions) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ApiScopeProvider companyId="co1" userId="u1">
        <MemoryRouter>
          <Form initial={initial} options={options} />
        </MemoryRouter>
      </ApiScopeProvider>
    </QueryClientProvider>,
  );
}

const flush = async (ms = 0) => {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
};

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

it('asks the back end 300 ms after the last change, keeps the last reply meanwhile and reuses cached replies', async () => {
  const seen = stubFetch((req) => {
    const dates = req.url.searchParams.get('dates');
    return json(
      200,
      dates === '2025-06-30'
        ? { locked: true, message_ar: 'التاريخ داخل سنة مقفلة', closed_through: '2025-12-31' }
        : { locked: false, message_ar: null, closed_through: '2025-12-31' },
    );
  });
  mount('2025-06-30');
  await flush();
  expect(screen.getByRole('alert').textContent).toContain('التاريخ داخل سنة مقفلة');
  expect(seen.map((r) => r.url.searchParams.get('dates'))).toEqual(['2025-06-30']);

  act(() => setDate('2026-01-1'));
  act(() => setDate('2026-01-10'));
  await flush(299);
  expect(seen).toHaveLength(1);
  expect(screen.getByRole('alert')).toBeTruthy();
  await flush(1);
  await flush();
  expect(seen.map((r) => r.url.searchParams.get('dates'))).toEqual(['2025-06-30', '2026-01-10']);
  expect(screen.queryByRole('alert')).toBeNull();
  expect(screen.getByText(/الدفاتر مقفلة حتى/).textContent).toContain('31/12/2025');

  act(() => setDate('2025-06-30'));
  await flush(300);
  await flush();
  expect(seen).toHaveLength(2);
  expect(screen.getByRole('alert')).toBeTruthy();
});

it('sends nothing for an incomplete date, and nothing when the seed knew the closing date', async () => {
  const seen = stubFetch(() => json(200, { locked: false }));
  mount('2025-06', undefined);
  await flush(400);
  expect(seen).toHaveLength(0);
  cleanup();
  mount('2025-06-30', { closedThrough: '2025-12-31' });
  await flush(400);
  expect(seen).toHaveLength(0);
  expect(screen.getByRole('alert').textContent).toContain('الفترة مقفلة.');
  expect(screen.getByRole('link', { name: 'السنة المالية' }).getAttribute('href')).toBe('/fiscal-years');
});
