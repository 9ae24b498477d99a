import { expect, it } from 'vitest';
import { pageButtons, type PageButton } from './page-buttons';

const _ = '…' as const;

it.each<[number, number, PageButton[]]>([
  [1, 0, []],
  [1, 1, [1]],
  [4, 7, [1, 2, 3, 4, 5, 6, 7]],
  [6, 12, [1, _, 5, 6, 7, _, 12]],
  [1, 12, [1, 2, 3, 4, _, 12]],
  [3, 12, [1, 2, 3, 4, _, 12]],
  [4, 12, [1, _, 3, 4, 5, _, 12]],
  [9, 12, [1, _, 8, 9, 10, _, 12]],
  [10, 12, [1, _, 9, 10, 11, 12]],
  [12, 12, [1, _, 9, 10, 11, 12]],
  [2, 8, [1, 2, 3, 4, _, 8]],
  [5, 8, [1, _, 4, 5, 6, _, 8]], // a one-page gap still shows "…"
  [6, 8, [1, _, 5, 6, 7, 8]],
  [0, 12, [1, 2, 3, 4, _, 12]], // out-of-range pages only show real pages
  [15, 12, [1, _, 9, 10, 11, 12]],
])('page %i of %i', (page, pages, want) => {
  expect(pageButtons(page, pages)).toEqual(want);
});
