import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, expect, it, vi } from 'vitest';
import { ApiError } from '@/lib/api/api-error';
import { LoadErrorState } from './load-error-state';

afterEach(cleanup);

const show = (error: unknown, onRetry?: () => void, retrying?: boolean) =>
  render(
    <MemoryRouter>
      <LoadErrorState error={error} onRetry={onRetry} retrying={retrying} />
    </MemoryRouter>,
  );

it.each([
  [new ApiError({ status: 401, code: 'session_expired' }), 'انتهت الجلسة'],
  [new ApiError({ status: 403 }), 'هذه الصفحة ليست ضمن صلاحياتك'],
  [new ApiError({ status: 0, code: 'network_error' }), 'لا يوجد اتصال بالخادم'],
  [new ApiError({ status: 500 }), 'تعذّر تحميل البيانات'],
  [new Error('x'), 'تعذّر تحميل البيانات'],
])('%o has the title %j', (error, title) => {
  show(error, () => undefined);
  expect(screen.getByRole('heading').textContent).toBe(title);
});

it('after a 401 links to the sign-in page and offers no retry', () => {
  show(new ApiError({ status: 401 }), () => undefined);
  expect(screen.getByRole('link', { name: 'تسجيل الدخول' }).getAttribute('href')).toBe('/signin');
  expect(screen.queryByRole('button')).toBeNull();
});

it('shows the error text, the support code and a retry that is busy while refetching', () => {
  const retry = vi.fn();
  const view = show(new ApiError({ status: 503, requestId: 'abcdef123456' }), retry);
  expect(screen.getByText('حدث خطأ في الخادم. أعد المحاولة بعد قليل.')).toBeTruthy();
  expect(screen.getByText('abcdef12')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'أعد المحاولة' }));
  expect(retry).toHaveBeenCalledTimes(1);
  view.unmount();
  show(new ApiError({ status: 503 }), retry, true);
  const busy = screen.getByRole('button', { name: 'أعد المحاولة' }) as HTMLButtonElement;
  expect(busy.disabled).toBe(true);
  expect(busy.getAttribute('aria-busy')).toBe('true');
});
