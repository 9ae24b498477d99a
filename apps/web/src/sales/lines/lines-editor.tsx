// The lines of a sales or purchase document. The form holds the rows; the
// editor changes them through the pure rules of lib/money and lib/pickers.
// Keys: Enter goes to the next field (at the very end it adds a row), Ctrl+Delete
// removes the row, the product picker takes typing, arrows and scanners.
import { Plus } from 'lucide-react';
import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { Button, Tick } from '@/core/kit';
import { useStockReader } from '@/core/pickers';
import { newId } from '@/lib/api/client-id';
import {
  documentTotals,
  newLine,
  reapplyAutoRates,
  removeLine,
  switchInclusive,
  type EditableLine,
  type LineFieldErrors,
  type LineTaxSettings,
  type TaxContext,
  type Totals,
} from '@/lib/money';
import type { LineProduct, LinesMode, StockReader } from '@/lib/pickers';
import { LineRow, type RowLayout } from './line-row';
import * as S from './strings';

export interface LinesEditorProps {
  lines: EditableLine[];
  onChange: (lines: EditableLine[]) => void;
  tax: LineTaxSettings;
  exportDoc?: boolean;
  /** "الأسعار شاملة الضريبة" (sales documents). */
  inclusive?: boolean;
  /** Shows the tax-inclusive switch (sales documents of registered companies). */
  onInclusiveChange?: (on: boolean) => void;
  mode?: LinesMode;
  /** By row key: the texts shown at the row's fields. */
  errors?: Record<string, LineFieldErrors>;
  /** By row key: the largest quantity the row may take (credit notes). */
  quantityCaps?: Record<string, number>;
  /** The document's totals (with its discount); each row shows its net from them. */
  totals?: Totals;
  showUnits?: boolean;
  showServiceExtras?: boolean;
  /** By row key: the product a free-text row seems to describe. */
  hints?: Record<string, LineProduct>;
  /** The document takes stock from this warehouse: the picker shows its levels. */
  warehouseId?: string | null;
  /** A stock reader of the form's own; overrides the warehouse levels. */
  stockOf?: StockReader;
  /** Products loaded with the form. */
  seedProducts?: readonly LineProduct[];
  /** Lines without product may be chosen on purpose (default yes). */
  allowManual?: boolean;
  /** Key of a new row; a UUID by default. */
  newKey?: () => string;
}

const FIELD_SELECTOR = '[data-lines-field]:not(:disabled)';

// By the editor's own width (a container query), not the window's, since a form
// may put a side panel beside it. Narrow: two columns. From 42rem: product and
// description on one line, the figures on the next. From 64rem: one line per
// row under a header, with room left for the product and the description.
const LAYOUT: Record<`${LinesMode}${'' | 'Units'}`, RowLayout> = {
  sales: {
    grid: 'grid-cols-2 @2xl:grid-cols-6 @5xl:grid-cols-[minmax(8rem,2fr)_minmax(8rem,2fr)_5rem_7rem_9.5rem_9rem_6rem_2.25rem]',
    product: 'col-span-2 @2xl:col-span-3 @5xl:col-span-1',
    description: 'col-span-2 @2xl:col-span-3 @5xl:col-span-1',
  },
  salesUnits: {
    grid: 'grid-cols-2 @2xl:grid-cols-7 @5xl:grid-cols-[minmax(8rem,2fr)_minmax(8rem,2fr)_5rem_7rem_9.5rem_9rem_4.5rem_6rem_2.25rem]',
    product: 'col-span-2 @2xl:col-span-4 @5xl:col-span-1',
    description: 'col-span-2 @2xl:col-span-3 @5xl:col-span-1',
  },
  purchase: {
    grid: 'grid-cols-2 @2xl:grid-cols-6 @5xl:grid-cols-[minmax(8rem,2fr)_minmax(8rem,2fr)_5rem_7rem_5rem_9rem_6rem_2.25rem]',
    product: 'col-span-2 @2xl:col-span-3 @5xl:col-span-1',
    description: 'col-span-2 @2xl:col-span-3 @5xl:col-span-1',
  },
  purchaseUnits: {
    grid: 'grid-cols-2 @2xl:grid-cols-7 @5xl:grid-cols-[minmax(8rem,2fr)_minmax(8rem,2fr)_5rem_7rem_5rem_9rem_4.5rem_6rem_2.25rem]',
    product: 'col-span-2 @2xl:col-span-4 @5xl:col-span-1',
    description: 'col-span-2 @2xl:col-span-3 @5xl:col-span-1',
  },
};

function focusField(el: HTMLElement | null | undefined): void {
  if (!el) return;
  el.focus();
  if (el instanceof HTMLInputElement) el.select();
}

export function LinesEditor(props: LinesEditorProps) {
  const {
    lines,
    onChange,
    tax,
    exportDoc = false,
    inclusive = false,
    mode = 'sales',
    showUnits = false,
    showServiceExtras = false,
    allowManual = true,
    seedProducts,
  } = props;
  const makeKey = props.newKey ?? newId;
  const root = useRef<HTMLDivElement>(null);
  const pendingFocus = useRef<string | null>(null);
  const [picked, setPicked] = useState<Record<string, LineProduct>>({});
  const warehouseStock = useStockReader(props.stockOf ? null : props.warehouseId);
  const stockOf = props.stockOf ?? warehouseStock;
  const ctx: TaxContext = useMemo(
    () => ({ settings: { registered: tax.registered, defaultTax: tax.defaultTax }, exportDoc }),
    [tax.registered, tax.defaultTax, exportDoc],
  );
  const grossPricing = mode === 'sales' && inclusive;

  // Rows on the automatic rate follow the company's registration, default rate and the export flag.
  const latest = useRef({ lines, onChange, grossPricing });
  latest.current = { lines, onChange, grossPricing };
  useEffect(() => {
    const now = latest.current;
    const next = reapplyAutoRates(now.lines, ctx, now.grossPricing);
    if (next !== now.lines) now.onChange([...next]);
  }, [ctx]);

  useEffect(() => {
    const key = pendingFocus.current;
    if (key === null || !root.current) return;
    const row = Array.from(root.current.querySelectorAll('[data-line-key]')).find((el) => el.getAttribute('data-line-key') === key);
    if (!row) return;
    pendingFocus.current = null;
    focusField(row.querySelector<HTMLElement>(FIELD_SELECTOR));
  }, [lines]);

  const known = useMemo(() => {
    const out: Record<string, LineProduct> = {};
    for (const p of seedProducts ?? []) out[p.id] = p;
    return { ...out, ...picked };
  }, [seedProducts, picked]);

  const productRates = useMemo(() => {
    const rates = new Set<number>();
    for (const l of lines) if (typeof l.product_tax === 'number') rates.add(l.product_tax);
    for (const p of seedProducts ?? []) if (typeof p.tax_rate === 'number') rates.add(p.tax_rate);
    return [...rates];
  }, [lines, seedProducts]);

  const totals = useMemo(
    () => props.totals ?? documentTotals(lines, null, { mode, registered: tax.registered, exportDoc }),
    [props.totals, lines, mode, tax.registered, exportDoc],
  );

  const replace = (key: string, line: EditableLine) => onChange(lines.map((l) => (l.key === key ? line : l)));

  const addLine = () => {
    const line = newLine(makeKey(), ctx);
    pendingFocus.current = line.key;
    onChange([...lines, line]);
  };

  const removeAt = (key: string) => {
    const index = lines.findIndex((l) => l.key === key);
    const next = removeLine(lines, key, makeKey, ctx);
    pendingFocus.current = next[Math.min(Math.max(index, 0), next.length - 1)]?.key ?? null;
    onChange(next);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const target = event.target as HTMLElement;
    if (event.nativeEvent.isComposing || !target.matches('[data-lines-field]') || !root.current) return;
    if (event.key === 'Enter' && !event.shiftKey && !event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      const fields = Array.from(root.current.querySelectorAll<HTMLElement>(FIELD_SELECTOR));
      const next = fields[fields.indexOf(target) + 1];
      if (next) focusField(next);
      else addLine();
    } else if (event.key === 'Delete' && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      const key = target.closest('[data-line-key]')?.getAttribute('data-line-key');
      if (key) removeAt(key);
    }
  };

  const switchShown = mode === 'sales' && tax.registered && props.onInclusiveChange !== undefined;
  const layout = LAYOUT[`${mode}${showUnits ? 'Units' : ''}`];
  const priceTitle = mode === 'purchase' ? S.COST : grossPricing ? S.PRICE_GROSS : S.PRICE;
  const headers = [
    S.PRODUCT,
    S.DESCRIPTION,
    S.QUANTITY,
    priceTitle,
    mode === 'sales' ? S.DISCOUNT : S.DISCOUNT_PCT,
    S.TAX,
    ...(showUnits ? [S.UNIT] : []),
    S.LINE_NET,
  ];

  return (
    <section aria-label={S.LINES_TITLE} className="@container grid gap-3">
      {switchShown ? (
        <Tick
          checked={inclusive}
          label={S.INCLUSIVE_SWITCH}
          onChange={(on) => {
            onChange(switchInclusive(lines, on));
            props.onInclusiveChange?.(on);
          }}
        />
      ) : null}
      <div ref={root} onKeyDown={onKeyDown} className="grid gap-2 @5xl:gap-0">
        <div
          aria-hidden="true"
          className={`hidden gap-2 border-b border-zinc-200 pb-2 text-xs font-medium text-zinc-500 @5xl:grid dark:border-zinc-800 dark:text-zinc-400 ${layout.grid}`}
        >
          {headers.map((h) => (
            <span key={h}>{h}</span>
          ))}
        </div>
        {lines.map((line, index) => (
          <LineRow
            key={line.key}
            line={line}
            index={index}
            mode={mode}
            ctx={ctx}
            inclusive={inclusive}
            errors={props.errors?.[line.key]}
            quantityCap={props.quantityCaps?.[line.key]}
            showUnits={showUnits}
            showServiceExtras={showServiceExtras}
            product={line.product_id ? known[line.product_id] : undefined}
            hint={props.hints?.[line.key]}
            productRates={productRates}
            net={totals.netByKey[line.key] ?? 0}
            seed={seedProducts}
            stockOf={stockOf}
            allowManual={allowManual}
            layout={layout}
            onLine={(next) => replace(line.key, next)}
            onPicked={(p) => setPicked((was) => ({ ...was, [p.id]: p }))}
            onRemove={() => removeAt(line.key)}
          />
        ))}
      </div>
      <div className="flex flex-wrap items-center justify-between gap-2">
        <Button variant="outline" size="sm" icon={Plus} onClick={addLine}>
          {S.ADD_LINE}
        </Button>
        <p className="hidden text-xs text-zinc-500 @2xl:block dark:text-zinc-400">{S.KEYS_HINT}</p>
      </div>
    </section>
  );
}
