import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { Toaster } from './toaster';
import { clearToasts, getToasts, toast } from './toast-store';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  act(() => clearToasts());
  vi.useRealTimers();
});

const items = () => [...document.querySelectorAll('li')];
const shown = () => items().map((li) => li.querySelector('p')!.textContent);

it('stacks three at most in a polite region; an error toast is an alert', () => {
  const { container } = render(<Toaster />);
  act(() => {
    toast.success('حُفظت الفاتورة');
    toast.info('تم النسخ');
    toast.error('تعذّر الحفظ');
    toast.success('حُفظ العميل');
  });
  expect(shown()).toEqual(['تم النسخ', 'تعذّر الحفظ', 'حُفظ العميل']);
  expect(container.querySelector('[aria-live="polite"]')!.contains(screen.getByRole('alert'))).toBe(true);
  expect(screen.getAllByRole('alert').map((a) => a.textContent)).toEqual([expect.stringContaining('تعذّر الحفظ')]);
  act(() => vi.advanceTimersByTime(4000));
  expect(shown()).toEqual(['تعذّر الحفظ']);
  act(() => vi.advanceTimersByTime(4000));
  expect(shown()).toEqual([]);
});

it('pauses while the pointer or focus rests on a toast', () => {
  render(<Toaster />);
  act(() => void toast.success('x'));
  const item = items()[0]!;
  act(() => vi.advanceTimersByTime(3000));
  fireEvent.pointerEnter(item);
  fireEvent.focus(within(item).getByRole('button', { name: 'إغلاق' }));
  act(() => vi.advanceTimersByTime(10_000));
  fireEvent.pointerLeave(item);
  act(() => vi.advanceTimersByTime(10_000));
  expect(shown()).toEqual(['x']); // focus still holds it
  fireEvent.blur(within(item).getByRole('button', { name: 'إغلاق' }));
  act(() => vi.advanceTimersByTime(999));
  expect(shown()).toEqual(['x']);
  act(() => vi.advanceTimersByTime(1));
  expect(shown()).toEqual([]);
});

it('closes before running its action; the close button closes it', () => {
  render(<Toaster />);
  const seenWhenRun: string[][] = [];
  const onClick = () => seenWhenRun.push(getToasts().map((t) => t.text));
  act(() => void toast.error('فشل', { label: 'أعد المحاولة', onClick }));
  act(() => void toast.info('ب'));
  fireEvent.click(screen.getByRole('button', { name: 'أعد المحاولة' }));
  expect(seenWhenRun).toEqual([['ب']]);
  fireEvent.click(screen.getByRole('button', { name: 'إغلاق' }));
  expect(shown()).toEqual([]);
});
