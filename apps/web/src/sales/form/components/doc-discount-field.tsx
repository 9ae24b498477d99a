// "خصم على الفاتورة" / "خصم على العرض": a percent or an amount over the lines.
import { NumberField } from '@/sales/lines';
import { CONTROL_LOOK, border } from '@/core/kit/form';
import type { DocDiscountInput } from '../logic/form-state';
import * as S from '../strings';

export function DocDiscountField(props: {
  quote: boolean;
  value: DocDiscountInput;
  onChange: (v: DocDiscountInput) => void;
  error?: string | null;
}) {
  const label = props.quote ? S.QUOTE_DISCOUNT : S.INVOICE_DISCOUNT;
  return (
    <div className="grid gap-1.5">
      <span className="text-sm font-medium text-zinc-700 dark:text-zinc-300">{label}</span>
      <div className="flex w-full max-w-xs gap-1">
        <select
          value={props.value.type}
          aria-label={`${S.DISCOUNT_TYPE} — ${label}`}
          onChange={(e) => props.onChange({ ...props.value, type: e.target.value === 'amount' ? 'amount' : 'percent' })}
          className={`${CONTROL_LOOK} ${border(false)} w-24 shrink-0 px-2`}
        >
          <option value="percent">{S.DISCOUNT_PERCENT}</option>
          <option value="amount">{S.DISCOUNT_AMOUNT}</option>
        </select>
        <NumberField
          value={props.value.value}
          onValue={(v) => props.onChange({ ...props.value, value: v })}
          decimals={props.value.type === 'percent' ? 'trim' : 3}
          label={label}
          invalid={!!props.error}
          wrapperClassName="flex-1"
        />
      </div>
      {props.error ? <p className="text-xs text-red-600 dark:text-red-400">{props.error}</p> : null}
    </div>
  );
}
