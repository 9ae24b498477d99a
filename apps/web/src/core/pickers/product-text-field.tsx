// A free-text field for a line's description with product suggestions: what
// is typed stays the text; picking a suggestion links its product.
import { Check } from 'lucide-react';
import { useId, useMemo, useState, type InputHTMLAttributes, type KeyboardEvent } from 'react';
import { formatMoney } from '@/lib/money';
import {
  freeTextEmptyText,
  freeTextSuggestions,
  moveHighlight,
  productDisplayName,
  stockReader,
  suggestionStockText,
  type LineProduct,
  type StockReader,
} from '@/lib/pickers';
import { useProductSearch } from './api/products';
import { fieldBorder, OPTION_CLASS, optionId } from './picker-panel';
import * as S from './strings';
import { useDebouncedValue } from './use-debounced-value';

export const TEXT_QUERY_DELAY_MS = 200;
const TEXT_SEARCH_LIMIT = 20;
const DEFAULT_STOCK = stockReader(null);
const NO_PRODUCTS: readonly LineProduct[] = [];

export interface ProductTextFieldProps {
  value: string;
  onText: (text: string) => void;
  onPick: (product: LineProduct) => void;
  /** The product the line is linked to, ticked in the list. */
  productId?: string | null;
  placeholder?: string;
  /** Services are suggested too (default yes). */
  offerServices?: boolean;
  seed?: readonly LineProduct[];
  stockOf?: StockReader;
  label: string;
  invalid?: boolean;
  disabled?: boolean;
  id?: string;
  inputAttrs?: Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange'> & Record<`data-${string}`, string>;
}

export function ProductTextField(props: ProductTextFieldProps) {
  const { value, onText, onPick, offerServices = true, seed = NO_PRODUCTS, stockOf = DEFAULT_STOCK } = props;
  const listId = useId();
  const [open, setOpen] = useState(false);
  const [highlight, setHighlight] = useState(-1);
  const query = useDebouncedValue(value, TEXT_QUERY_DELAY_MS);

  const fromSeed = query.trim() === '' && seed.length > 0;
  const search = useProductSearch(query, { limit: TEXT_SEARCH_LIMIT, enabled: open && !fromSeed });
  // One list object while its source stays, so its search keys are made once (lib/pickers).
  const loaded = useMemo(() => (fromSeed ? seed : search.rows).filter((p) => p.is_active !== false), [fromSeed, seed, search.rows]);
  const rows = freeTextSuggestions(query, loaded, fromSeed ? null : search.exact, offerServices);
  const current = highlight >= rows.length ? rows.length - 1 : highlight;

  const pick = (product: LineProduct) => {
    onPick(product);
    setOpen(false);
    setHighlight(-1);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.nativeEvent.isComposing) return;
    if (event.key === 'Escape' && open) {
      event.preventDefault();
      setOpen(false);
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (!open) setOpen(true);
      setHighlight(moveHighlight(current, rows.length, event.key === 'ArrowDown' ? 1 : -1, false));
    } else if (event.key === 'Enter' && open && current >= 0 && rows[current]) {
      // Only a highlighted suggestion takes Enter; otherwise it goes on to the form.
      event.preventDefault();
      event.stopPropagation();
      pick(rows[current]);
      return;
    }
    props.inputAttrs?.onKeyDown?.(event);
  };

  return (
    <div className="relative">
      <input
        {...props.inputAttrs}
        id={props.id}
        type="text"
        value={value}
        disabled={props.disabled}
        placeholder={props.placeholder ?? S.FREE_TEXT_PLACEHOLDER}
        aria-label={props.label}
        aria-invalid={props.invalid || undefined}
        role="combobox"
        aria-expanded={open}
        aria-controls={listId}
        aria-autocomplete="list"
        aria-activedescendant={open && current >= 0 ? optionId(listId, current) : undefined}
        onFocus={(e) => {
          setOpen(true);
          props.inputAttrs?.onFocus?.(e);
        }}
        onBlur={(e) => {
          setOpen(false);
          setHighlight(-1);
          props.inputAttrs?.onBlur?.(e);
        }}
        onChange={(e) => {
          onText(e.target.value);
          setOpen(true);
          setHighlight(-1);
        }}
        onKeyDown={onKeyDown}
        className={`h-9 w-full rounded-lg border bg-white px-3 text-sm placeholder:text-zinc-400 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 disabled:opacity-60 dark:bg-zinc-900 dark:focus-visible:outline-brand-400 ${fieldBorder(props.invalid)}`}
      />
      {open ? (
        <div
          role="presentation"
          className="absolute start-0 top-full z-40 mt-1 max-h-80 w-[380px] max-w-[calc(100vw-2rem)] overflow-y-auto rounded-xl border border-zinc-200 bg-white shadow-lg dark:border-zinc-800 dark:bg-zinc-900"
        >
          <ul id={listId} role="listbox" aria-label={S.SUGGESTIONS_TITLE}>
            {rows.map((product, i) => (
              <li
                key={product.id}
                id={optionId(listId, i)}
                role="option"
                aria-selected={i === current}
                onMouseEnter={() => setHighlight(i)}
                onMouseDown={(e) => e.preventDefault()}
                onClick={() => pick(product)}
                className={OPTION_CLASS}
              >
                <span className="min-w-0 flex-1 truncate">
                  <span className="font-medium">{productDisplayName(product)}</span>
                  <span className="text-xs text-zinc-500 dark:text-zinc-400">
                    {product.code ? ` · ${product.code}` : ''}
                    {suggestionStockText(product, stockOf)}
                  </span>
                </span>
                <span dir="ltr" className="shrink-0 text-xs tabular-nums">
                  {formatMoney(product.price)}
                </span>
                {product.id === props.productId ? (
                  <Check aria-hidden="true" size={16} className="text-brand-700 dark:text-brand-400" />
                ) : null}
              </li>
            ))}
          </ul>
          {rows.length === 0 && !search.isFirstLoad ? (
            <p className="px-3 py-3 text-sm text-zinc-500 dark:text-zinc-400">{freeTextEmptyText(query)}</p>
          ) : null}
        </div>
      ) : null}
    </div>
  );
}
