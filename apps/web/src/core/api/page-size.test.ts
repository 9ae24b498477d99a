import { act, renderHook } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { getPageSize, parsePageSize, resetPageSizes, setPageSize, usePageSize } from './page-size';

afterEach(() => {
  localStorage.clear();
  resetPageSizes();
});

it.each([
  ['20', 20],
  ['50', 50],
  ['100', 100],
  [' 50 ', 50],
  ['30', 20],
  ['abc', 20],
  [null, 20],
  [50, 50],
])('stored %j reads %i', (value, want) => {
  expect(parsePageSize(value)).toBe(want);
});

it('is kept per user, with "anon" before sign-in', () => {
  localStorage.setItem('qalamor.pagesize.u1', '100');
  localStorage.setItem('qalamor.pagesize.anon', '50');
  expect(getPageSize('u1')).toBe(100);
  expect(getPageSize(null)).toBe(50);
  setPageSize('u2', 50);
  expect(localStorage.getItem('qalamor.pagesize.u2')).toBe('50');
});

it('falls back to 20 when storage throws, and still changes for this page life', () => {
  vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
    throw new DOMException('denied', 'SecurityError');
  });
  vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
    throw new DOMException('denied', 'SecurityError');
  });
  expect(getPageSize('u1')).toBe(20);
  setPageSize('u1', 100);
  expect(getPageSize('u1')).toBe(100);
});

it('a change in one list shows in every list at once', () => {
  const a = renderHook(() => usePageSize('u1'));
  const b = renderHook(() => usePageSize('u1'));
  act(() => a.result.current[1](50));
  expect(b.result.current[0]).toBe(50);
});
