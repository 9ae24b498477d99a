// One row of the lines editor. Every field that Enter walks through carries
// `data-lines-field`; the editor handles Enter and Ctrl+Delete for all rows.
import { Trash2 } from 'lucide-react';
import { useId, type ReactNode } from 'react';
import { Button } from '@/core/kit';
import { LineProductPicker, lineProductLabel } from '@/core/pickers';
import {
  activePeriods,
  chooseTax,
  enterGrossPrice,
  formatMoney,
  rowPreviewText,
  setLineQuantity,
  shownGrossUnit,
  taxChoiceDisabled,
  taxChoiceOf,
  taxChoices,
  toggleOptionValue,
  UNIT_MAX_LENGTH,
  type EditableLine,
  type LineFieldErrors,
  type TaxChoiceValue,
  type TaxContext,
} from '@/lib/money';
import {
  chooseServiceExtras,
  describeLine,
  manualLine,
  pickProductIntoLine,
  productDisplayName,
  type LineProduct,
  type LinesMode,
  type StockReader,
} from '@/lib/pickers';
import { NumberField } from './number-field';
import * as S from './strings';

export interface RowLayout {
  grid: string;
  product: string;
  description: string;
}

export const QUANTITY_MAX = 1_000_000;
export const PRICE_MAX = 1_000_000_000;
const FIELD = { 'data-lines-field': '' } as const;

export interface LineRowProps {
  line: EditableLine;
  index: number;
  mode: LinesMode;
  ctx: TaxContext;
  inclusive: boolean;
  errors?: LineFieldErrors;
  quantityCap?: number;
  showUnits: boolean;
  showServiceExtras: boolean;
  /** The product behind the row when the editor knows it (picked here or in the seed). */
  product?: LineProduct;
  hint?: LineProduct;
  productRates: readonly number[];
  net: number;
  seed?: readonly LineProduct[];
  stockOf?: StockReader;
  allowManual: boolean;
  /** The row's grid columns, and the spans of the product and description cells. */
  layout: RowLayout;
  onLine: (line: EditableLine) => void;
  onPicked: (product: LineProduct) => void;
  onRemove: () => void;
}

const INPUT =
  'h-9 rounded-lg border bg-white px-2 text-sm disabled:opacity-60 dark:bg-zinc-900 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 dark:focus-visible:outline-brand-400';
const border = (bad: boolean | undefined) => (bad ? 'border-red-600 dark:border-red-400' : 'border-zinc-300 dark:border-zinc-700');

/**
 * A cell with its label (shown until the editor is wide enough for its header row) and its error.
 * Its one column is as wide as the cell, so a long text (the manual-line note, a product
 * name) is cut inside its field instead of pushing the field over its neighbours.
 */
function Cell(props: { label: string; error?: string; errorId: string; className?: string; children: ReactNode }) {
  return (
    <div className={`grid min-w-0 grid-cols-[minmax(0,1fr)] content-start gap-1 ${props.className ?? ''}`}>
      <span aria-hidden="true" className="text-xs text-zinc-500 @5xl:hidden dark:text-zinc-400">
        {props.label}
      </span>
      {props.children}
      {props.error ? (
        <p id={props.errorId} className="text-xs text-red-600 dark:text-red-400">
          {props.error}
        </p>
      ) : null}
    </div>
  );
}

export function LineRow(props: LineRowProps) {
  const { line, index, mode, ctx, inclusive, errors, onLine } = props;
  const n = index + 1;
  const ids = useId();
  const errId = (field: string) => `${ids}-${field}`;
  const sales = mode === 'sales';
  const grossPricing = sales && inclusive;
  const priceLabel = mode === 'purchase' ? S.COST : grossPricing ? S.PRICE_GROSS : S.PRICE;
  const preview = sales && ctx.settings.registered ? rowPreviewText(line) : null;
  const fill = { ...ctx, mode };
  const periods = props.product ? activePeriods(props.product) : [];
  const options = props.product?.options ?? [];
  const extras = props.showServiceExtras && props.product && (periods.length > 0 || options.length > 0);

  const chooseExtras = (periodId: string | null, chosen: Record<string, string>) => {
    if (props.product) onLine(chooseServiceExtras(line, props.product, periodId, chosen));
  };

  return (
    <div
      role="group"
      aria-label={S.lineLabel(n)}
      data-line-key={line.key}
      className="rounded-xl border border-zinc-200 p-3 @5xl:rounded-none @5xl:border-0 @5xl:border-b @5xl:px-0 @5xl:py-2 dark:border-zinc-800"
    >
      <div className={`grid gap-2 ${props.layout.grid}`}>
        <Cell label={S.PRODUCT} error={errors?.product} errorId={errId('product')} className={props.layout.product}>
          <LineProductPicker
            productId={line.product_id}
            productName={line.product_name ?? line.description}
            code={line.code}
            manual={line.manual}
            label={lineProductLabel(n)}
            invalid={!!errors?.product}
            seed={props.seed}
            stockOf={props.stockOf}
            onPick={(p) => {
              props.onPicked(p);
              onLine(pickProductIntoLine(line, p, fill));
            }}
            onManual={props.allowManual ? () => onLine(manualLine(line)) : undefined}
            fieldAttrs={FIELD}
          />
        </Cell>
        <Cell label={S.DESCRIPTION} error={errors?.description} errorId={errId('description')} className={props.layout.description}>
          <input
            {...FIELD}
            type="text"
            value={line.description}
            aria-label={`${S.DESCRIPTION} ${S.lineLabel(n)}`}
            aria-invalid={errors?.description ? true : undefined}
            aria-describedby={errors?.description ? errId('description') : undefined}
            onChange={(e) => onLine(describeLine(line, e.target.value, mode))}
            className={`${INPUT} w-full ${border(!!errors?.description)}`}
          />
        </Cell>
        <Cell label={S.QUANTITY} error={errors?.quantity} errorId={errId('quantity')}>
          <NumberField
            value={line.quantity}
            onValue={(v) => onLine(setLineQuantity(line, v === '' ? null : v))}
            max={props.quantityCap ?? QUANTITY_MAX}
            decimals="trim"
            label={`${S.QUANTITY} ${S.lineLabel(n)}`}
            invalid={!!errors?.quantity}
            describedBy={errors?.quantity ? errId('quantity') : undefined}
            inputAttrs={FIELD}
          />
        </Cell>
        <Cell label={priceLabel} error={errors?.unit_price} errorId={errId('unit_price')}>
          <NumberField
            value={grossPricing ? shownGrossUnit(line) : line.unit_price}
            onValue={(v) => onLine(grossPricing ? enterGrossPrice(line, v) : { ...line, unit_price: v, price_typed: true })}
            max={PRICE_MAX}
            label={`${priceLabel} ${S.lineLabel(n)}`}
            invalid={!!errors?.unit_price}
            describedBy={errors?.unit_price ? errId('unit_price') : undefined}
            inputAttrs={FIELD}
          />
        </Cell>
        {sales ? (
          <Cell label={S.DISCOUNT} error={errors?.discount} errorId={errId('discount')}>
            <div className="flex gap-1">
              <select
                {...FIELD}
                value={line.disc_type}
                aria-label={`${S.DISCOUNT_TYPE} ${S.lineLabel(n)}`}
                onChange={(e) => onLine({ ...line, disc_type: e.target.value === 'amount' ? 'amount' : 'percent' })}
                className={`${INPUT} ${border(false)} w-16 shrink-0 px-1`}
              >
                <option value="percent">{S.DISCOUNT_PERCENT}</option>
                <option value="amount">{S.DISCOUNT_AMOUNT}</option>
              </select>
              <NumberField
                value={line.disc_value}
                onValue={(v) => onLine({ ...line, disc_value: v })}
                decimals={line.disc_type === 'percent' ? 'trim' : 3}
                wrapperClassName="flex-1"
                label={`${S.DISCOUNT} ${S.lineLabel(n)}`}
                invalid={!!errors?.discount}
                describedBy={errors?.discount ? errId('discount') : undefined}
                inputAttrs={FIELD}
              />
            </div>
          </Cell>
        ) : (
          <Cell label={S.DISCOUNT_PCT} errorId={errId('discount')}>
            <NumberField
              value={line.discount_pct ?? ''}
              onValue={(v) => onLine({ ...line, discount_pct: v })}
              max={100}
              decimals={2}
              label={`${S.DISCOUNT_PCT} ${S.lineLabel(n)}`}
              inputAttrs={FIELD}
            />
          </Cell>
        )}
        <Cell label={S.TAX} error={errors?.tax} errorId={errId('tax')}>
          <select
            {...FIELD}
            value={taxChoiceOf(line)}
            disabled={taxChoiceDisabled(line, ctx.settings)}
            aria-label={`${S.TAX} ${S.lineLabel(n)}`}
            aria-invalid={errors?.tax ? true : undefined}
            aria-describedby={errors?.tax ? errId('tax') : undefined}
            onChange={(e) => onLine(chooseTax(line, e.target.value as TaxChoiceValue, ctx, grossPricing))}
            className={`${INPUT} w-full ${border(!!errors?.tax)} px-1`}
          >
            {taxChoices(line, ctx, props.productRates).map((c) => (
              <option key={c.value} value={c.value}>
                {c.label}
              </option>
            ))}
          </select>
        </Cell>
        {props.showUnits ? (
          <Cell label={S.UNIT} error={errors?.unit} errorId={errId('unit')}>
            <input
              {...FIELD}
              type="text"
              value={line.unit}
              maxLength={UNIT_MAX_LENGTH}
              aria-label={`${S.UNIT} ${S.lineLabel(n)}`}
              aria-invalid={errors?.unit ? true : undefined}
              aria-describedby={errors?.unit ? errId('unit') : undefined}
              onChange={(e) => onLine({ ...line, unit: e.target.value })}
              className={`${INPUT} w-full ${border(!!errors?.unit)}`}
            />
          </Cell>
        ) : null}
        <Cell label={S.LINE_NET} errorId={errId('net')}>
          <output data-line-net="" dir="ltr" className="flex h-9 items-center justify-end text-sm font-medium tabular-nums">
            {formatMoney(props.net)}
          </output>
        </Cell>
        <div className="flex items-end justify-end @5xl:items-start">
          <Button variant="ghost" icon={Trash2} label={S.removeLine(n)} onClick={props.onRemove} />
        </div>
      </div>

      {preview ? (
        <p data-line-preview="" className="mt-1 text-xs text-zinc-500 tabular-nums dark:text-zinc-400">
          {preview}
        </p>
      ) : null}

      {props.hint ? (
        <div className="mt-2 flex flex-wrap items-center gap-2 rounded-lg bg-amber-50 px-3 py-2 text-sm text-amber-800 dark:bg-amber-400/10 dark:text-amber-300">
          <span>{S.hintText(productDisplayName(props.hint))}</span>
          <Button size="sm" variant="outline" onClick={() => props.hint && onLine(pickProductIntoLine(line, props.hint, fill))}>
            {S.LINK_PRODUCT}
          </Button>
          <Button size="sm" variant="ghost" onClick={() => onLine(manualLine(line))}>
            {S.NOT_A_PRODUCT}
          </Button>
        </div>
      ) : null}

      {extras && props.product ? (
        <div className="mt-2 flex flex-wrap items-center gap-2">
          {periods.length > 0 ? (
            <select
              value={line.selected_period ?? ''}
              aria-label={`${S.PERIOD} ${S.lineLabel(n)}`}
              onChange={(e) => chooseExtras(e.target.value || null, { ...(line.selected_options ?? {}) })}
              className={`${INPUT} ${border(false)}`}
            >
              <option value="">{S.NO_PERIOD}</option>
              {periods.map((p) => (
                <option key={p.id} value={p.id}>
                  {`${p.name} — ${formatMoney(p.price)}`}
                </option>
              ))}
            </select>
          ) : null}
          {options.map((option) => (
            <div key={option.id} role="group" aria-label={option.name} className="flex flex-wrap items-center gap-1">
              <span className="text-xs text-zinc-500 dark:text-zinc-400">{option.name}</span>
              {option.values.map((v) => {
                const chosen = line.selected_options?.[option.id] === v.id;
                return (
                  <button
                    key={v.id}
                    type="button"
                    aria-pressed={chosen}
                    onClick={() => chooseExtras(line.selected_period ?? null, toggleOptionValue(line.selected_options, option.id, v.id))}
                    className={`h-8 rounded-full border px-3 text-xs focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 ${
                      chosen
                        ? 'border-brand-700 bg-brand-50 text-brand-800 dark:border-brand-400 dark:bg-brand-400/10 dark:text-brand-300'
                        : 'border-zinc-300 dark:border-zinc-700'
                    }`}
                  >
                    {v.value}
                  </button>
                );
              })}
            </div>
          ))}
        </div>
      ) : null}
    </div>
  );
}
