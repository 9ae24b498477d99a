// Page buttons of the list pager, in display order.

export const PAGE_GAP = '…';
export type PageButton = number | typeof PAGE_GAP;

const SHOW_ALL_UP_TO = 7;

/** Every page up to 7 pages; beyond that the ends, the current page's neighbourhood, and "…" in each gap. */
export function pageButtons(page: number, pages: number): PageButton[] {
  if (pages <= SHOW_ALL_UP_TO) return Array.from({ length: Math.max(0, pages) }, (_, i) => i + 1);
  const shown = new Set<number>([1, pages, page - 1, page, page + 1]);
  if (page <= 3) [2, 3, 4].forEach((p) => shown.add(p));
  if (page >= pages - 2) [pages - 3, pages - 2, pages - 1].forEach((p) => shown.add(p));
  // A page outside 1..pages (stale URL) still gets buttons for real pages only.
  const sorted = [...shown].filter((p) => p >= 1 && p <= pages).sort((a, b) => a - b);
  const out: PageButton[] = [];
  let prev = 0;
  for (const p of sorted) {
    if (p > prev + 1) out.push(PAGE_GAP);
    out.push(p);
    prev = p;
  }
  return out;
}
