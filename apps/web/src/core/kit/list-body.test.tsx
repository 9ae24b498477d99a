import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '@/lib/api/api-error';
import type { PagedList } from '@/core/api/use-paged-list';
import { ListBody } from './list-body';
import { announceText, countText, parseJump, shownRange } from './pager-text';

type Row = { id: number };

const rowsOf = (n: number, start = 1): Row[] => Array.from({ length: n }, (_, i) => ({ id: start + i }));

function stub(over: Partial<PagedList<Row>> = {}): PagedList<Row> {
  return {
    rows: [],
    page: 1,
    shownPage: 1,
    pageSize: 20,
    setPageSize: vi.fn(),
    lastReachablePage: 500,
    beyondWindow: false,
    total: undefined,
    totalIsEstimate: false,
    pages: undefined,
    hasNext: false,
    aggregates: {},
    goTo: vi.fn(),
    isFirstLoad: false,
    isFetching: false,
    isPageLoading: false,
    error: null,
    failedAfterData: false,
    refetch: vi.fn(),
    ...over,
  };
}

function show(list: PagedList<Row>, props: { hasFilters?: boolean; onClearFilters?: () => void } = {}) {
  return render(
    <MemoryRouter>
      <ListBody list={list} empty={<p>لا فواتير بعد</p>} unit="فواتير" {...props}>
        {(rows, view) => (
          <ul data-dimmed={view.dimmed}>
            {rows.map((r) => (
              <li key={r.id}>row {r.id}</li>
            ))}
          </ul>
        )}
      </ListBody>
    </MemoryRouter>,
  );
}

const state = () => document.querySelector('[data-list-state]')?.getAttribute('data-list-state');

afterEach(cleanup);

describe('ListBody states, first match wins', () => {
  const failed = new ApiError({ status: 500 });
  it.each<[string, Partial<PagedList<Row>>, boolean, string, string]>([
    [
      'beyond the window beats everything',
      { beyondWindow: true, error: failed, isFirstLoad: true },
      true,
      'beyond-window',
      'هذه الصفحة خارج النطاق',
    ],
    ['failed with no rows', { error: failed, isFirstLoad: true }, true, 'failed', 'تعذّر تحميل البيانات'],
    ['first load', { isFirstLoad: true, isFetching: true }, false, 'first-load', ''],
    ['no rows on page 4', { page: 4, shownPage: 4 }, true, 'no-such-page', 'لا صفحة بالرقم 4'],
    ['rows', { rows: rowsOf(2), total: 2, pages: 1 }, true, 'rows', 'row 1'],
    ['no rows with filters', {}, true, 'no-results', 'لا نتائج لهذه الفلاتر'],
    ['no rows at all', {}, false, 'empty', 'لا فواتير بعد'],
  ])('%s', (_, over, hasFilters, want, text) => {
    show(stub(over), { hasFilters });
    expect(state()).toBe(want);
    if (text) expect(screen.getByText(text)).toBeTruthy();
  });

  it('the skeleton has 8 rows for wide screens and 6 cards for small ones', () => {
    show(stub({ isFirstLoad: true, isFetching: true }));
    expect(document.querySelectorAll('[data-skeleton-row]')).toHaveLength(8);
    expect(document.querySelectorAll('[data-skeleton-card]')).toHaveLength(6);
  });

  it('beyond the window offers the last reachable page; a missing page offers the first', () => {
    const beyond = stub({ beyondWindow: true, page: 600, lastReachablePage: 500 });
    show(beyond);
    expect(screen.getByText('يعرض النظام أول 10,000 نتيجة فقط. ضيّق البحث أو الفترة للوصول إلى ما بعدها.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'إلى آخر صفحة متاحة' }));
    expect(beyond.goTo).toHaveBeenCalledWith(500);
    cleanup();
    const missing = stub({ page: 9, shownPage: 9 });
    show(missing);
    expect(screen.getByText('لا توجد صفوف بعد هذه الصفحة، ربما تغيّرت النتائج.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'العودة إلى الصفحة الأولى' }));
    expect(missing.goTo).toHaveBeenCalledWith(1);
  });

  it('no results offers to clear the filters', () => {
    const clear = vi.fn();
    show(stub(), { hasFilters: true, onClearFilters: clear });
    expect(screen.getByText('جرّب كلمة أخرى، أو وسّع الفترة، أو امسح البحث.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'مسح الفلاتر' }));
    expect(clear).toHaveBeenCalledTimes(1);
  });

  it('over rows: the refresh bar, the stale strip after a failed refresh, dimmed rows while a page loads', () => {
    const list = stub({ rows: rowsOf(3), total: 3, pages: 1, isFetching: true, failedAfterData: true, error: new ApiError({ status: 0 }) });
    show(list);
    expect(screen.getByRole('status').textContent).toBe('جارٍ التحديث');
    expect(screen.getByText('تعذّر تحديث القائمة. المعروض آخر ما حُمّل وقد لا يكون الأحدث.')).toBeTruthy();
    cleanup();
    show(stub({ rows: rowsOf(3), total: 60, pages: 3, page: 2, shownPage: 1, isFetching: true, isPageLoading: true }));
    expect(document.querySelector('ul')?.getAttribute('data-dimmed')).toBe('true');
  });
});

describe('pager', () => {
  it.each<[Partial<PagedList<Row>>, string]>([
    [{ rows: rowsOf(20), total: 134, pages: 7 }, 'عرض 1–20 من 134 فواتير'],
    [{ rows: rowsOf(14, 121), page: 7, shownPage: 7, total: 134, pages: 7 }, 'عرض 121–134 من 134 فواتير'],
    [{ rows: rowsOf(20), total: 25000, totalIsEstimate: true, pages: 1250 }, 'عرض 1–20 من ≈ 25,000 فواتير'],
    [{ rows: rowsOf(20), hasNext: true }, 'عرض 1–20'],
  ])('counts %#', (over, want) => {
    show(stub(over));
    expect(document.querySelector('[data-pager-count]')?.textContent).toBe(want);
  });

  it('pages 1 … 5 6 7 … 12 on page 6, with the jump box, and announces the page', () => {
    const list = stub({ rows: rowsOf(20, 101), page: 6, shownPage: 6, total: 240, pages: 12 });
    const view = show(stub({ rows: rowsOf(20, 81), page: 5, shownPage: 5, total: 240, pages: 12 }));
    // Nothing is announced before the page changes: the count is said once.
    expect(document.querySelector('[data-pager-announce]')?.textContent).toBe('');
    view.rerender(
      <MemoryRouter>
        <ListBody list={list} empty={<p>لا فواتير بعد</p>} unit="فواتير">
          {(rows) => (
            <ul>
              {rows.map((r) => (
                <li key={r.id}>row {r.id}</li>
              ))}
            </ul>
          )}
        </ListBody>
      </MemoryRouter>,
    );
    const nav = screen.getByRole('navigation', { name: 'الصفحات' });
    const labels = [...nav.querySelectorAll('button, span')].map((el) => el.textContent);
    expect(labels).toEqual(['السابق', '1', '…', '5', '6', '7', '…', '12', 'التالي']);
    expect(screen.getByRole('button', { name: '6' }).getAttribute('aria-current')).toBe('page');
    expect(document.querySelector('[data-pager-announce]')?.textContent).toBe('الصفحة 6 من 12 — عرض 101 إلى 120 من 240');
    fireEvent.change(screen.getByLabelText('اذهب إلى'), { target: { value: '١١' } });
    fireEvent.click(screen.getByRole('button', { name: 'انتقال' }));
    expect(list.goTo).toHaveBeenLastCalledWith(11);
    fireEvent.click(screen.getByRole('button', { name: 'التالي' }));
    expect(list.goTo).toHaveBeenLastCalledWith(7);
  });

  it('has no jump box at 7 pages or fewer', () => {
    show(stub({ rows: rowsOf(20), total: 140, pages: 7 }));
    expect(screen.queryByRole('button', { name: 'انتقال' })).toBeNull();
    expect((screen.getByRole('button', { name: 'السابق' }) as HTMLButtonElement).disabled).toBe(true);
  });

  it('changes the rows per page', () => {
    const list = stub({ rows: rowsOf(20), total: 140, pages: 7 });
    show(list);
    fireEvent.change(screen.getByLabelText('الصفوف في الصفحة'), { target: { value: '50' } });
    expect(list.setPageSize).toHaveBeenCalledWith(50);
  });

  it('a failed page keeps the old rows with a retry; beyond the window it says so', () => {
    const list = stub({
      rows: rowsOf(20),
      page: 2,
      shownPage: 1,
      total: 20000,
      pages: 1000,
      failedAfterData: true,
      error: new ApiError({ status: 500 }),
    });
    show(list);
    expect(screen.getByText('تعذّر تحميل الصفحة 2. الصفوف المعروضة هي آخر ما حُمّل.')).toBeTruthy();
    expect(screen.queryByText('تعذّر تحديث القائمة. المعروض آخر ما حُمّل وقد لا يكون الأحدث.')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'أعد المحاولة' }));
    expect(list.refetch).toHaveBeenCalled();
    expect(screen.getByText('يعرض النظام أول 10,000 نتيجة فقط. ضيّق البحث أو الفترة للوصول إلى ما بعدها.')).toBeTruthy();
    // The buttons stop at the last reachable page.
    expect(screen.getByRole('button', { name: '500' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: '1000' })).toBeNull();
  });
});

describe('pager texts', () => {
  it.each<[number, number, number, string]>([
    [1, 20, 20, 'عرض 1–20 من 20'],
    [3, 50, 7, 'عرض 101–107 من 107'],
  ])('page %i of size %i with %i rows', (page, size, rows, want) => {
    const range = shownRange(page, size, rows);
    expect(countText(range, range.to, false)).toBe(want);
  });

  it('announces without the parts it does not know', () => {
    expect(announceText(2, undefined, { from: 21, to: 40 }, undefined, false)).toBe('الصفحة 2 — عرض 21 إلى 40');
    expect(announceText(1, 3, { from: 1, to: 20 }, 1200, true)).toBe('الصفحة 1 من 3 — عرض 1 إلى 20 من ≈ 1,200');
  });

  it.each<[string, number | null]>([
    ['7', 7],
    [' ٣ ', 3],
    ['0', 1],
    ['9999', 12],
    ['abc', null],
    ['', null],
    ['2.5', null],
  ])('jump %j gives %j', (raw, want) => {
    expect(parseJump(raw, 12)).toBe(want);
  });
});
