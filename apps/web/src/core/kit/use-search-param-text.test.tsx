import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { SearchBox } from './search-box';
import { useSearchParamText } from './use-search-param-text';

function setup(initial: string) {
  const seen: string[] = [];
  function Page() {
    const [text, setText, value] = useSearchParamText();
    seen.push(value);
    return <SearchBox value={text} onChange={setText} placeholder="ابحث" />;
  }
  const router = createMemoryRouter([{ path: '/list', element: <Page /> }], { initialEntries: [initial] });
  render(<RouterProvider router={router} />);
  const field = () => screen.getByRole('searchbox', { name: 'ابحث' }) as HTMLInputElement;
  const search = () => router.state.location.search;
  return { router, field, search, seen };
}

const type = (el: HTMLInputElement, value: string) => fireEvent.change(el, { target: { value } });
const wait = (ms: number) =>
  act(async () => {
    vi.advanceTimersByTime(ms);
  });

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

it('starts from the URL, and writes the trimmed text 300 ms after the last keystroke, replacing the entry', async () => {
  const { router, field, search } = setup('/list?q=abc&page=3');
  expect(field().value).toBe('abc');
  type(field(), 'ف');
  await wait(200);
  type(field(), 'فاتورة  ');
  expect(field().value).toBe('فاتورة  ');
  await wait(299);
  expect(search()).toBe('?q=abc&page=3');
  await wait(1);
  expect(new URLSearchParams(search()).get('q')).toBe('فاتورة');
  expect(new URLSearchParams(search()).get('page')).toBe('3');
  expect(router.state.historyAction).toBe('REPLACE');
  // The field keeps what was typed, spaces included.
  expect(field().value).toBe('فاتورة  ');
});

it('searches with digits read as number entry reads them, typed or in the URL', async () => {
  const { field, search, seen } = setup(`/list?q=${encodeURIComponent('٠٠٠٧')}`);
  expect(seen.at(-1)).toBe('0007');
  type(field(), ' INV-٠٠٠۸\u200f ');
  await wait(300);
  expect(new URLSearchParams(search()).get('q')).toBe('INV-0008');
  expect(seen.at(-1)).toBe('INV-0008');
  // What the user typed stays in the field.
  expect(field().value).toBe(' INV-٠٠٠۸\u200f ');
});

it('clearing the field removes the parameter', async () => {
  const { field, search } = setup('/list?q=abc');
  fireEvent.click(screen.getByRole('button', { name: 'مسح البحث' }));
  expect(field().value).toBe('');
  expect(document.activeElement).toBe(field());
  await wait(300);
  expect(search()).toBe('');
});

it('back and forward flow into the field', async () => {
  const { router, field } = setup('/list?q=one');
  await act(() => router.navigate('/list?q=two'));
  expect(field().value).toBe('two');
  await act(() => router.navigate(-1));
  expect(field().value).toBe('one');
});

it('a URL change wins over typing that has not been written yet', async () => {
  const { router, field, search } = setup('/list?q=one');
  await act(() => router.navigate('/list?q=two'));
  type(field(), 'draft');
  await act(() => router.navigate(-1));
  expect(field().value).toBe('one');
  await wait(300);
  expect(search()).toBe('?q=one');
});

it('gives the list the URL value, not the keystrokes', async () => {
  const { field, seen } = setup('/list');
  type(field(), 'a');
  type(field(), 'ab');
  expect(seen.at(-1)).toBe('');
  await wait(300);
  expect(seen.at(-1)).toBe('ab');
});
