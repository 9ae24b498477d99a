import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { ApiError } from '@/lib/api/api-error';
import { SupportCode } from './support-code';
import { clearToasts, getToasts } from './toast-store';

afterEach(() => {
  cleanup();
  clearToasts();
  vi.unstubAllGlobals();
});

const ID = '0123456789abcdef-long-request-id';

it('shows the first 8 characters left-to-right and nothing without a server-side request id', () => {
  const { container } = render(
    <>
      <SupportCode error={new ApiError({ status: 500, requestId: ID })} />
      <SupportCode error={new ApiError({ status: 409, requestId: ID, detailAr: 'نص خاص' })} />
      <SupportCode error={new ApiError({ status: 500 })} />
    </>,
  );
  expect(container.querySelectorAll('p')).toHaveLength(1);
  expect(container.textContent).toBe('رمز الدعم: 01234567نسخ');
  expect(screen.getByText('01234567').getAttribute('dir')).toBe('ltr');
});

it.each([
  ['the clipboard', { clipboard: { writeText: vi.fn(async () => undefined) } }, true, 'تم النسخ'],
  [
    'the fallback when the clipboard refuses',
    { clipboard: { writeText: vi.fn(async () => Promise.reject(new Error('no'))) } },
    true,
    'تم النسخ',
  ],
  ['a failed fallback', { clipboard: undefined }, false, 'تعذّر النسخ. سجّل الرمز يدوياً.'],
])('copies the whole id through %s', async (_label, nav, execResult, toastText) => {
  vi.stubGlobal('navigator', { ...navigator, ...nav });
  const exec = vi.fn(() => execResult);
  document.execCommand = exec;
  render(<SupportCode error={new ApiError({ status: 502, requestId: ID })} />);
  await act(async () => {
    fireEvent.click(screen.getByRole('button', { name: 'نسخ رمز الدعم الكامل' }));
  });
  const write = nav.clipboard?.writeText;
  if (write) expect(write).toHaveBeenCalledWith(ID);
  expect(getToasts().map((t) => t.text)).toEqual([toastText]);
  expect(document.querySelector('textarea')).toBeNull();
});
