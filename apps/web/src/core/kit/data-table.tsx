// Rows and columns: a table from the md width up, a card list below it.
import type { MouseEvent, ReactNode } from 'react';
import { AppLink } from '@/core/routing/app-link';
import { FOCUS_RING } from './button-styles';
import { CardRow } from './card-row';
import { SELECT_PAGE_ROWS_AR, SELECT_ROW_AR } from './strings';
import { Tick } from './tick';
import { useCompanyNavigate } from '@/core/routing/use-company-navigate';

export interface Column<Row> {
  key: string;
  header: ReactNode;
  cell: (row: Row) => ReactNode;
  align?: 'end';
  /** Hidden on screens narrower than this width. */
  hideBelow?: 'xl' | '2xl';
  /** Part of the default phone card (title, subtitle, figure, then chips). */
  mobile?: boolean;
  /** This column's cell carries the row's link (the first column unless one says so). */
  rowLink?: boolean;
  className?: string;
}

export interface RowSelection {
  selected: ReadonlySet<string>;
  onChange: (next: Set<string>) => void;
}

export interface DataTableProps<Row> {
  columns: readonly Column<Row>[];
  rows: readonly Row[];
  rowKey: (row: Row) => string;
  /** Company-relative path a row opens on click. */
  rowHref?: (row: Row) => string | null | undefined;
  /** The phone card of a row; by default a `CardRow` of the first columns. */
  mobileCard?: (row: Row) => ReactNode;
  selection?: RowSelection;
  /** Footer cells by column key (totals). */
  footer?: Partial<Record<string, ReactNode>>;
  /** Rows stay on screen, faded, while the next page loads. */
  dimmed?: boolean;
  /** Accessible name of the table. */
  label?: string;
}

const HIDE: Record<NonNullable<Column<unknown>['hideBelow']>, string> = {
  xl: 'hidden xl:table-cell',
  '2xl': 'hidden 2xl:table-cell',
};

// A click on one of these inside a row does its own thing, not the row's.
const OWN_CLICK = 'a,button,input,select,label,textarea,summary,[role="menuitem"],[role="menu"]';

/** Whether a click on a row should open the row's link. */
export function opensRow(event: MouseEvent): boolean {
  if (event.defaultPrevented || event.button !== 0) return false;
  // A new tab is the browser's business (and the host has none): leave modified clicks alone.
  if (event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return false;
  const target = event.target instanceof Element ? event.target : null;
  if (target?.closest(OWN_CLICK)) return false;
  // Selecting text in a row is not a request to open it.
  const selected = typeof window.getSelection === 'function' ? window.getSelection()?.toString() : '';
  return !selected;
}

function cellClass<Row>(column: Column<Row>, base: string): string {
  const parts = [base, column.align === 'end' ? 'text-end tabular-nums' : 'text-start'];
  if (column.hideBelow) parts.push(HIDE[column.hideBelow]);
  if (column.className) parts.push(column.className);
  return parts.join(' ');
}

function DefaultCard<Row>(props: { columns: readonly Column<Row>[]; row: Row; href?: string; leading?: ReactNode }) {
  const { columns, row } = props;
  const flagged = columns.filter((c) => c.mobile);
  const picked = flagged.length > 0 ? flagged : columns;
  const endColumn = picked.find((c) => c.align === 'end');
  const rest = picked.filter((c) => c !== endColumn);
  const [titleColumn, subColumn, ...chipColumns] = rest;
  const chips = flagged.length > 0 ? chipColumns : [];
  return (
    <CardRow
      title={titleColumn ? titleColumn.cell(row) : null}
      subtitle={subColumn ? subColumn.cell(row) : undefined}
      end={endColumn ? endColumn.cell(row) : undefined}
      chips={chips.length > 0 ? chips.map((c) => <span key={c.key}>{c.cell(row)}</span>) : undefined}
      leading={props.leading}
      href={props.href}
    />
  );
}

export function DataTable<Row>(props: DataTableProps<Row>) {
  const { columns, rows, rowKey, rowHref, selection, footer, dimmed } = props;
  const navigate = useCompanyNavigate();
  // A real link in the row keeps it reachable by keyboard and lets the browser open it elsewhere.
  const linkColumn = columns.find((c) => c.rowLink) ?? columns[0];

  const keys = rows.map(rowKey);
  const chosen = selection ? keys.filter((k) => selection.selected.has(k)).length : 0;
  const all = keys.length > 0 && chosen === keys.length;
  const some = chosen > 0 && !all;

  const toggleAll = (on: boolean) => {
    if (!selection) return;
    const next = new Set(selection.selected);
    for (const k of keys) {
      if (on) next.add(k);
      else next.delete(k);
    }
    selection.onChange(next);
  };
  const toggleOne = (key: string, on: boolean) => {
    if (!selection) return;
    const next = new Set(selection.selected);
    if (on) next.add(key);
    else next.delete(key);
    selection.onChange(next);
  };

  const openOnClick = (href: string | null | undefined) =>
    href
      ? (event: MouseEvent) => {
          if (opensRow(event)) navigate(href);
        }
      : undefined;

  const rowTick = (key: string) =>
    selection ? <Tick hideLabel label={SELECT_ROW_AR} checked={selection.selected.has(key)} onChange={(on) => toggleOne(key, on)} /> : null;

  const footerCells = footer ? columns.filter((c) => footer[c.key] !== undefined && footer[c.key] !== null) : [];
  // On phones the footer lists its figures under their column names.
  const figures = footerCells.filter((c) => c.align === 'end');
  const phoneFooter = figures.length > 0 ? figures : footerCells;

  return (
    <div data-dimmed={dimmed || undefined}>
      <div className="hidden overflow-x-auto rounded-xl border border-zinc-200 bg-white md:block dark:border-zinc-800 dark:bg-zinc-900">
        <table aria-label={props.label} aria-busy={dimmed || undefined} className="w-full border-collapse text-sm">
          <thead className="bg-zinc-50 text-xs font-medium text-zinc-500 dark:bg-zinc-900 dark:text-zinc-400">
            <tr className="border-b border-zinc-200 dark:border-zinc-800">
              {selection ? (
                <th scope="col" className="w-10 px-4 py-2.5 text-start">
                  <Tick
                    hideLabel
                    label={SELECT_PAGE_ROWS_AR}
                    checked={all}
                    indeterminate={some}
                    disabled={keys.length === 0}
                    onChange={() => toggleAll(!all)}
                  />
                </th>
              ) : null}
              {columns.map((c) => (
                <th key={c.key} scope="col" className={cellClass(c, 'px-4 py-2.5 font-medium whitespace-nowrap')}>
                  {c.header}
                </th>
              ))}
            </tr>
          </thead>
          <tbody className={dimmed ? 'opacity-50 transition-opacity' : 'transition-opacity'}>
            {rows.map((row, i) => {
              const key = keys[i] ?? String(i);
              const href = rowHref?.(row);
              const picked = selection?.selected.has(key) ?? false;
              return (
                <tr
                  key={key}
                  data-row={key}
                  aria-selected={selection ? picked : undefined}
                  onClick={openOnClick(href)}
                  className={`border-b border-zinc-100 last:border-0 dark:border-zinc-800/60 ${href ? 'cursor-pointer hover:bg-zinc-50 dark:hover:bg-zinc-800/40' : ''} ${picked ? 'bg-brand-50/60 dark:bg-brand-400/5' : ''}`}
                >
                  {selection ? <td className="w-10 px-4 py-3">{rowTick(key)}</td> : null}
                  {columns.map((c) => (
                    <td key={c.key} className={cellClass(c, 'px-4 py-3 align-middle')}>
                      {href && c === linkColumn ? (
                        <AppLink to={href} className={`rounded-sm hover:underline ${FOCUS_RING}`}>
                          {c.cell(row)}
                        </AppLink>
                      ) : (
                        c.cell(row)
                      )}
                    </td>
                  ))}
                </tr>
              );
            })}
          </tbody>
          {footerCells.length > 0 && footer ? (
            <tfoot className="border-t border-zinc-200 bg-zinc-50 font-semibold dark:border-zinc-800 dark:bg-zinc-900">
              <tr>
                {selection ? <td /> : null}
                {columns.map((c) => (
                  <td key={c.key} className={cellClass(c, 'px-4 py-3')}>
                    {footer[c.key]}
                  </td>
                ))}
              </tr>
            </tfoot>
          ) : null}
        </table>
      </div>

      <div className={`grid gap-2 md:hidden ${dimmed ? 'opacity-50 transition-opacity' : 'transition-opacity'}`}>
        {selection && keys.length > 0 ? (
          <Tick className="px-1" label={SELECT_PAGE_ROWS_AR} checked={all} indeterminate={some} onChange={() => toggleAll(!all)} />
        ) : null}
        <ul className="grid gap-2">
          {rows.map((row, i) => {
            const key = keys[i] ?? String(i);
            const href = rowHref?.(row) ?? undefined;
            return (
              <li key={key} data-card={key} onClick={openOnClick(href)} className={href ? 'cursor-pointer' : undefined}>
                {props.mobileCard ? props.mobileCard(row) : <DefaultCard columns={columns} row={row} href={href} leading={rowTick(key)} />}
              </li>
            );
          })}
        </ul>
        {phoneFooter.length > 0 && footer ? (
          <dl className="grid gap-1 rounded-xl border border-zinc-200 bg-zinc-50 p-4 text-sm dark:border-zinc-800 dark:bg-zinc-900">
            {phoneFooter.map((c) => (
              <div key={c.key} className="flex justify-between gap-3">
                <dt className="text-zinc-500 dark:text-zinc-400">{c.header}</dt>
                <dd className="font-semibold tabular-nums">{footer[c.key]}</dd>
              </div>
            ))}
          </dl>
        ) : null}
      </div>
    </div>
  );
}
