import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, expect, it, vi } from 'vitest';
import { ApiError } from '@/lib/api/api-error';
import { DetailState, type DetailQuery } from './detail-state';

function show(query: DetailQuery) {
  const page = vi.fn(() => <p>الفاتورة INV-1</p>);
  const router = createMemoryRouter(
    [
      {
        path: '/c/:companyId/invoices/:id',
        element: (
          <DetailState query={query} title="الفاتورة غير موجودة" backTo="/invoices" backLabel="كل الفواتير">
            {page}
          </DetailState>
        ),
      },
    ],
    { initialEntries: ['/c/co1/invoices/x'] },
  );
  render(<RouterProvider router={router} />);
  return page;
}

afterEach(cleanup);

it('a 404 is the not-found state with the page title and the back link', () => {
  const page = show({ isLoading: false, error: new ApiError({ status: 404 }) });
  expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('الفاتورة غير موجودة');
  expect(screen.getByText('ربما حُذف، أو أنه يتبع شركة أخرى غير المختارة الآن.')).toBeTruthy();
  expect(screen.getByRole('link', { name: 'كل الفواتير' }).getAttribute('href')).toBe('/c/co1/invoices');
  expect(screen.queryByRole('button', { name: 'أعد المحاولة' })).toBeNull();
  expect(page).not.toHaveBeenCalled();
});

it.each([
  [new ApiError({ status: 500 }), 'تعذّر تحميل البيانات'],
  [new ApiError({ status: 0, code: 'network_error' }), 'لا يوجد اتصال بالخادم'],
  [new TypeError('x'), 'تعذّر تحميل البيانات'],
])('another failure (%o) is the load-error state with retry', (error, title) => {
  const refetch = vi.fn();
  const page = show({ isLoading: false, error, refetch });
  expect(screen.getByRole('heading').textContent).toBe(title);
  fireEvent.click(screen.getByRole('button', { name: 'أعد المحاولة' }));
  expect(refetch).toHaveBeenCalledTimes(1);
  expect(page).not.toHaveBeenCalled();
});

it('shows a skeleton while loading and the page once loaded', () => {
  const waiting = show({ isLoading: true, error: null });
  expect(document.querySelector('[aria-busy="true"]')).not.toBeNull();
  expect(waiting).not.toHaveBeenCalled();
  cleanup();
  show({ isLoading: false, error: null });
  expect(screen.getByText('الفاتورة INV-1')).toBeTruthy();
});
