import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { clearToasts, getToasts, pauseToast, resumeToast, toast } from './toast-store';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  clearToasts();
  vi.useRealTimers();
});

const texts = () => getToasts().map((t) => t.text);

it('keeps the three newest', () => {
  for (const t of ['1', '2', '3', '4', '5']) toast.info(t);
  expect(texts()).toEqual(['3', '4', '5']);
});

it.each([
  ['success', 4000],
  ['info', 4000],
  ['error', 8000],
] as const)('a %s toast closes after %i ms', (kind, ms) => {
  toast[kind]('x');
  vi.advanceTimersByTime(ms - 1);
  expect(texts()).toEqual(['x']);
  vi.advanceTimersByTime(1);
  expect(texts()).toEqual([]);
});

it('a dropped toast takes its timer along, the kept ones keep theirs', () => {
  toast.error('e1');
  vi.advanceTimersByTime(3000);
  toast.info('a');
  toast.info('b');
  toast.info('c'); // drops e1
  expect(texts()).toEqual(['a', 'b', 'c']);
  vi.advanceTimersByTime(4000);
  expect(texts()).toEqual([]);
  expect(vi.getTimerCount()).toBe(0);
});

it('a pause keeps the time left; resuming runs it, never less than 400 ms', () => {
  const long = toast.success('long');
  const short = toast.success('short');
  vi.advanceTimersByTime(1000);
  pauseToast(long); // 3000 ms left
  vi.advanceTimersByTime(2900);
  pauseToast(short); // 100 ms left
  vi.advanceTimersByTime(60_000);
  expect(texts()).toEqual(['long', 'short']);
  resumeToast(long);
  resumeToast(short);
  vi.advanceTimersByTime(399);
  expect(texts()).toEqual(['long', 'short']);
  vi.advanceTimersByTime(1);
  expect(texts()).toEqual(['long']);
  vi.advanceTimersByTime(2600);
  expect(texts()).toEqual([]);
});
