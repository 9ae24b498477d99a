import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { AppLink } from '@/core/routing/app-link';
import { DataTable, type Column } from './data-table';

type Row = { id: string; name: string };

const ROWS: Row[] = [
  { id: 'a', name: 'الأول' },
  { id: 'b', name: 'الثاني' },
  { id: 'c', name: 'الثالث' },
];

const pressed = vi.fn();

const COLUMNS: Column<Row>[] = [
  { key: 'name', header: 'الاسم', cell: (r) => r.name },
  { key: 'note', header: 'ملاحظة', cell: (r) => <span data-testid={`note-${r.id}`}>ملاحظة {r.id}</span> },
  {
    key: 'tools',
    header: 'أدوات',
    cell: (r) => (
      <>
        <button type="button" onClick={() => pressed(r.id)}>
          زر {r.id}
        </button>
        <AppLink to={`/customers/${r.id}`}>رابط {r.id}</AppLink>
        <input aria-label={`حقل ${r.id}`} />
        <select aria-label={`قائمة ${r.id}`} />
        <label>
          وسم {r.id}
          <textarea />
        </label>
      </>
    ),
  },
];

function setup(initialSelected: string[] = []) {
  const changes: Set<string>[] = [];
  function Page() {
    const [selected, setSelected] = useState(new Set(initialSelected));
    return (
      <DataTable
        label="فواتير"
        columns={COLUMNS}
        rows={ROWS}
        rowKey={(r) => r.id}
        rowHref={(r) => `/invoices/${r.id}`}
        selection={{
          selected,
          onChange: (next) => {
            changes.push(next);
            setSelected(next);
          },
        }}
      />
    );
  }
  const router = createMemoryRouter(
    [
      { path: '/c/:companyId/invoices', element: <Page /> },
      { path: '/c/:companyId/invoices/:id', element: <p>تفاصيل</p> },
      { path: '/c/:companyId/customers/:id', element: <p>عميل</p> },
    ],
    { initialEntries: ['/c/co1/invoices'] },
  );
  render(<RouterProvider router={router} />);
  const table = () => within(screen.getByRole('table', { name: 'فواتير' }));
  return { router, table, changes, path: () => router.state.location.pathname };
}

afterEach(() => {
  cleanup();
  pressed.mockClear();
});

describe('DataTable row clicks', () => {
  it('a click on a plain cell opens the row in the company', () => {
    const { table, path } = setup();
    act(() => {
      fireEvent.click(table().getByTestId('note-b'));
    });
    expect(path()).toBe('/c/co1/invoices/b');
  });

  it("the first column carries the row's own link", () => {
    const { table } = setup();
    expect(table().getByRole('link', { name: 'الثاني' }).getAttribute('href')).toBe('/c/co1/invoices/b');
  });

  it.each<[string, (t: ReturnType<ReturnType<typeof setup>['table']>) => HTMLElement]>([
    ['button', (t) => t.getByRole('button', { name: 'زر a' })],
    ['input', (t) => t.getByRole('textbox', { name: 'حقل a' })],
    ['select', (t) => t.getByRole('combobox', { name: 'قائمة a' })],
    ['label', (t) => t.getByText('وسم a')],
    ['selection box', (t) => t.getAllByRole('checkbox', { name: 'تحديد الصف' })[0]!],
  ])('a click on a %s inside the row stays on the list', (_, target) => {
    const { table, path } = setup();
    act(() => {
      fireEvent.click(target(table()));
    });
    expect(path()).toBe('/c/co1/invoices');
  });

  it('an inner button does its own work, an inner link goes where it points', () => {
    const { table, path } = setup();
    fireEvent.click(table().getByRole('button', { name: 'زر a' }));
    expect(pressed).toHaveBeenCalledWith('a');
    act(() => {
      fireEvent.click(table().getByRole('link', { name: 'رابط c' }));
    });
    expect(path()).toBe('/c/co1/customers/c');
  });

  it('a modified click does not open the row here', () => {
    const { table, path } = setup();
    fireEvent.click(table().getByTestId('note-a'), { ctrlKey: true });
    fireEvent.click(table().getByTestId('note-a'), { metaKey: true });
    expect(path()).toBe('/c/co1/invoices');
  });
});

describe('DataTable selection', () => {
  const header = (t: ReturnType<ReturnType<typeof setup>['table']>) =>
    t.getByRole('checkbox', { name: 'تحديد كل صفوف هذه الصفحة' }) as HTMLInputElement;

  it.each<[string[], boolean, boolean]>([
    [[], false, false],
    [['b'], false, true],
    [['a', 'b', 'c'], true, false],
  ])('with %j selected the header is checked %s, mixed %s', (selected, checked, mixed) => {
    const { table } = setup(selected);
    expect(header(table()).checked).toBe(checked);
    expect(header(table()).indeterminate).toBe(mixed);
  });

  it('the header selects the whole page when some are chosen, and clears it when all are', () => {
    const { table, changes } = setup(['b', 'elsewhere']);
    fireEvent.click(header(table()));
    expect([...changes[0]!].sort()).toEqual(['a', 'b', 'c', 'elsewhere']);
    fireEvent.click(header(table()));
    expect([...changes[1]!]).toEqual(['elsewhere']);
  });

  it('a row box toggles its row', () => {
    const { table, changes } = setup();
    const boxes = table().getAllByRole('checkbox', { name: 'تحديد الصف' });
    fireEvent.click(boxes[1]!);
    expect([...changes[0]!]).toEqual(['b']);
    expect(header(table()).indeterminate).toBe(true);
  });
});
