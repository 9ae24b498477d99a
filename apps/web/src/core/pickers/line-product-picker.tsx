// The product of one document line. Typing on the closed field opens the
// search with that character; Enter resolves codes at once, so a scanner that
// types a barcode and Enter picks its product before the list catches up.
import { Check, ChevronDown, Package, PenLine, Wrench, X } from 'lucide-react';
import { useId, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { Skeleton } from '@/core/kit';
import { usePopover } from '@/core/shell/popover';
import { useApiScope } from '@/core/api/company-seam';
import { formatMoney } from '@/lib/money';
import {
  isService,
  LINE_PICKER_LIMIT,
  moveHighlight,
  opensPickerWith,
  pickFromReply,
  productDisplayName,
  productEmptyText,
  productLimitNote,
  productSecondaryName,
  resolveEnter,
  stockNote,
  stockReader,
  suggestionList,
  type LineProduct,
  type StockReader,
} from '@/lib/pickers';
import { fetchProductsNow, useProductSearch } from './api/products';
import { FIELD_CLASS, fieldBorder, OPTION_CLASS, optionId, PickerPanel, SEARCH_INPUT_CLASS } from './picker-panel';
import * as S from './strings';
import { useDebouncedValue } from './use-debounced-value';

export const PRODUCT_QUERY_DELAY_MS = 150;

const DEFAULT_STOCK = stockReader(null);
const NO_PRODUCTS: readonly LineProduct[] = [];

export interface LineProductPickerProps {
  productId: string | null;
  /** The product's display name, as the line holds it. */
  productName?: string | null;
  code?: string | null;
  manual?: boolean;
  onPick: (product: LineProduct) => void;
  /** The form allows lines without product: the manual option is offered. */
  onManual?: () => void;
  stockOf?: StockReader;
  /** Products loaded with the form; an empty query is served from them. */
  seed?: readonly LineProduct[];
  /** "منتج البند N". */
  label: string;
  invalid?: boolean;
  disabled?: boolean;
  /** Marks the closed field for the lines editor's Enter and Ctrl+Delete keys. */
  fieldAttrs?: Record<`data-${string}`, string>;
}

type Option = { kind: 'product'; product: LineProduct } | { kind: 'manual' };

const active = (p: LineProduct) => p.is_active !== false;

export function LineProductPicker(props: LineProductPickerProps) {
  const { onPick, onManual, seed = NO_PRODUCTS, stockOf = DEFAULT_STOCK } = props;
  const popover = usePopover();
  const { companyId } = useApiScope();
  const listId = useId();
  const [typed, setTyped] = useState('');
  const [highlight, setHighlight] = useState(0);
  const [resolving, setResolving] = useState(false);
  const resolvingRef = useRef(false);
  const query = useDebouncedValue(typed, PRODUCT_QUERY_DELAY_MS);

  const fromSeed = query.trim() === '' && seed.length > 0;
  const search = useProductSearch(query, { limit: LINE_PICKER_LIMIT, enabled: popover.open && !fromSeed });
  // One list object while its source stays, so its search keys are made once (lib/pickers).
  const loaded = useMemo(() => (fromSeed ? seed : search.rows).filter(active), [fromSeed, seed, search.rows]);
  const exact = fromSeed ? null : search.exact;
  const products = suggestionList(query, loaded, exact && active(exact) ? exact : null, LINE_PICKER_LIMIT);
  const options: Option[] = [
    ...products.map((product) => ({ kind: 'product', product }) as const),
    ...(onManual ? [{ kind: 'manual' } as const] : []),
  ];
  const current = options.length === 0 ? -1 : Math.min(Math.max(highlight, 0), options.length - 1);
  const loading = !fromSeed && search.isFirstLoad;
  const note = productLimitNote(products.length, !fromSeed && search.hasMore);

  const openWith = (text: string) => {
    if (props.disabled) return;
    setTyped(text);
    setHighlight(0);
    popover.setOpen(true);
  };

  const finish = () => {
    popover.close(true);
    setTyped('');
    setHighlight(0);
  };

  const choose = (option: Option) => {
    if (option.kind === 'manual') onManual?.();
    else onPick(option.product);
    finish();
  };

  const onEnter = async () => {
    if (resolvingRef.current) return;
    const action = resolveEnter({ typed, debounced: query, fetching: search.isFetching, loaded, seed: seed.filter(active) });
    if (action.kind === 'pick') {
      choose({ kind: 'product', product: action.product });
      return;
    }
    if (action.kind === 'highlighted') {
      const option = options[current];
      if (option) choose(option);
      return;
    }
    if (companyId === null) return;
    resolvingRef.current = true;
    setResolving(true);
    try {
      const reply = await fetchProductsNow(companyId, action.query, LINE_PICKER_LIMIT);
      const product = pickFromReply(action.query, { data: reply.rows.filter(active), exact_match: reply.exact });
      if (product) choose({ kind: 'product', product });
    } catch (e) {
      // Nothing found leaves the picker open; the list shows the failure of its own query.
      console.error('qalamor: product lookup on Enter failed', e);
    } finally {
      resolvingRef.current = false;
      setResolving(false);
    }
  };

  const onFieldKey = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (popover.open || event.nativeEvent.isComposing) return;
    if (event.key === 'ArrowDown' || event.key === ' ') {
      event.preventDefault();
      openWith('');
      return;
    }
    const char = event.key === ' ' ? null : opensPickerWith(event);
    if (char !== null) {
      event.preventDefault();
      openWith(char);
    }
  };

  const onSearchKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.nativeEvent.isComposing) return;
    const move = (index: number) => {
      event.preventDefault();
      setHighlight(index);
    };
    switch (event.key) {
      case 'ArrowDown':
        move(moveHighlight(current, options.length, 1, true));
        break;
      case 'ArrowUp':
        move(moveHighlight(current, options.length, -1, true));
        break;
      case 'Home':
        if (options.length > 0) move(0);
        break;
      case 'End':
        if (options.length > 0) move(options.length - 1);
        break;
      case 'Enter':
        event.preventDefault();
        void onEnter();
        break;
      case 'Tab':
        finish();
        break;
    }
  };

  const name = (props.productName ?? '').trim();
  return (
    <div className="relative min-w-0">
      <button
        ref={popover.buttonRef}
        type="button"
        disabled={props.disabled}
        aria-label={props.label}
        aria-haspopup="dialog"
        aria-expanded={popover.open}
        aria-invalid={props.invalid || undefined}
        onClick={() => (popover.open ? finish() : openWith(''))}
        onKeyDown={onFieldKey}
        className={`${FIELD_CLASS} ${fieldBorder(props.invalid)}`}
        {...props.fieldAttrs}
      >
        {props.productId ? (
          <span className="grid min-w-0 flex-1 text-start">
            <span className="truncate font-medium">{name}</span>
            {props.code ? (
              <span dir="ltr" className="truncate text-start text-xs text-zinc-500 dark:text-zinc-400">
                {props.code}
              </span>
            ) : null}
          </span>
        ) : props.manual ? (
          <span title={S.MANUAL_LINE} className="min-w-0 flex-1 truncate text-amber-600 dark:text-amber-400">
            {S.MANUAL_LINE}
          </span>
        ) : (
          <span className="min-w-0 flex-1 truncate text-zinc-500 dark:text-zinc-400">{S.PRODUCT_PROMPT}</span>
        )}
        <ChevronDown aria-hidden="true" size={16} className="shrink-0 text-zinc-400" />
      </button>

      {popover.open ? (
        <PickerPanel title={S.PRODUCT_TITLE} widthClass="md:w-[460px]" panelRef={popover.panelRef}>
          <div className="relative border-b border-zinc-200 p-2 dark:border-zinc-800">
            <input
              type="search"
              autoFocus
              value={typed}
              placeholder={S.PRODUCT_SEARCH_PLACEHOLDER}
              aria-label={S.PRODUCT_TITLE}
              role="combobox"
              aria-expanded="true"
              aria-controls={listId}
              aria-autocomplete="list"
              aria-busy={resolving || undefined}
              aria-activedescendant={current >= 0 ? optionId(listId, current) : undefined}
              onChange={(e) => {
                setTyped(e.target.value);
                setHighlight(0);
              }}
              onKeyDown={onSearchKey}
              className={SEARCH_INPUT_CLASS}
            />
            {typed !== '' ? (
              <button
                type="button"
                aria-label={S.CLEAR_SEARCH}
                title={S.CLEAR_SEARCH}
                onMouseDown={(e) => e.preventDefault()}
                onClick={() => {
                  setTyped('');
                  setHighlight(0);
                }}
                className="absolute end-3.5 top-1/2 grid size-6 -translate-y-1/2 place-items-center rounded-md text-zinc-500 hover:bg-zinc-100 focus-visible:outline-2 focus-visible:outline-brand-600 dark:hover:bg-zinc-800"
              >
                <X aria-hidden="true" size={14} />
              </button>
            ) : null}
          </div>
          <div className="overflow-y-auto">
            {loading ? (
              <div aria-busy="true" className="grid gap-2 p-3">
                {[0, 1, 2, 3].map((i) => (
                  <Skeleton key={i} className="h-9 w-full" />
                ))}
              </div>
            ) : null}
            <ul id={listId} role="listbox" aria-label={S.PRODUCT_TITLE}>
              {options.map((option, i) => (
                <li
                  key={option.kind === 'manual' ? 'manual' : option.product.id}
                  id={optionId(listId, i)}
                  role="option"
                  aria-selected={i === current}
                  onMouseEnter={() => setHighlight(i)}
                  onMouseDown={(e) => e.preventDefault()}
                  onClick={() => choose(option)}
                  className={`${OPTION_CLASS}${option.kind === 'manual' ? ' border-t border-zinc-200 text-amber-600 dark:border-zinc-800 dark:text-amber-400' : ''}`}
                >
                  {option.kind === 'manual' ? (
                    <>
                      <PenLine aria-hidden="true" size={16} />
                      <span className="flex-1">{S.MANUAL_LINE}</span>
                    </>
                  ) : (
                    <ProductRow product={option.product} stockOf={stockOf} current={option.product.id === props.productId} />
                  )}
                </li>
              ))}
            </ul>
            {!loading && products.length === 0 ? (
              <p className="px-3 py-4 text-center text-sm text-zinc-500 dark:text-zinc-400">{productEmptyText(query)}</p>
            ) : null}
            {note ? <p className="px-3 py-2 text-xs text-zinc-500 dark:text-zinc-400">{note}</p> : null}
          </div>
          <div />
        </PickerPanel>
      ) : null}
    </div>
  );
}

function ProductRow({ product, stockOf, current }: { product: LineProduct; stockOf: StockReader; current: boolean }) {
  const secondary = productSecondaryName(product);
  const stock = stockNote(product, stockOf);
  const Icon = isService(product) ? Wrench : Package;
  return (
    <>
      <Icon aria-hidden="true" size={16} className="shrink-0 text-zinc-400" />
      <span className="grid min-w-0 flex-1">
        <span className="truncate">
          <span className="font-medium">{productDisplayName(product)}</span>
          {secondary ? <span className="text-zinc-500 dark:text-zinc-400">{` · ${secondary}`}</span> : null}
        </span>
        <span className="flex flex-wrap gap-x-2 text-xs text-zinc-500 dark:text-zinc-400">
          {product.code ? <span>{S.productCode(product.code)}</span> : null}
          {product.barcode ? <span dir="ltr">{product.barcode}</span> : null}
          {stock ? <span className={stock.low ? 'text-red-600 dark:text-red-400' : undefined}>{stock.text}</span> : null}
        </span>
      </span>
      <span dir="ltr" className="shrink-0 text-xs tabular-nums">
        {formatMoney(product.price)}
      </span>
      {current ? <Check aria-hidden="true" size={16} className="shrink-0 text-brand-700 dark:text-brand-400" /> : <span className="w-4" />}
    </>
  );
}
