// The warehouse of a document or a report filter. With no value it chooses the
// default warehouse; the "all" variant offers "كل المستودعات" and chooses nothing.
import { useEffect } from 'react';
import { Skeleton } from '@/core/kit';
import { useWarehouses } from './api/warehouses';
import * as S from './strings';
import { preselectWarehouse, warehouseChoices, warehouseLabel, type Warehouse } from './warehouse-choices';

export interface WarehousePickerProps {
  value: string | null;
  onChange: (id: string | null, warehouse: Warehouse | null) => void;
  /** Adds "كل المستودعات" (value null) and preselects nothing. */
  all?: boolean;
  label?: string;
  id?: string;
  invalid?: boolean;
  disabled?: boolean;
}

const SELECT_CLASS =
  'h-9 w-full rounded-lg border bg-white px-3 text-sm disabled:cursor-not-allowed disabled:opacity-60 dark:bg-zinc-900 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 dark:focus-visible:outline-brand-400';

export function WarehousePicker({ value, onChange, all = false, label, id, invalid, disabled }: WarehousePickerProps) {
  const { warehouses, error, refetch, isFetching } = useWarehouses();
  const choices = warehouses ? warehouseChoices(warehouses) : null;
  const offered = choices?.some((w) => w.id === value) ?? false;
  // Only a form without a (still offered) value takes the default.
  const preselected = choices && !offered && !(all && value === null) ? preselectWarehouse(choices, all) : undefined;

  useEffect(() => {
    if (preselected !== undefined && (preselected?.id ?? null) !== value) onChange(preselected?.id ?? null, preselected);
  }, [preselected, value, onChange]);

  if (!choices) {
    if (error) {
      return (
        <p role="alert" className="flex items-center gap-2 text-sm text-red-600 dark:text-red-400">
          {S.LOAD_FAILED}
          <button type="button" disabled={isFetching} onClick={() => void refetch()} className="font-semibold underline">
            {S.RETRY}
          </button>
        </p>
      );
    }
    return <Skeleton className="h-9 w-full" />;
  }

  return (
    <select
      id={id}
      aria-label={label ?? S.WAREHOUSE_LABEL}
      aria-invalid={invalid || undefined}
      disabled={disabled || (!all && choices.length === 0)}
      value={offered ? (value ?? '') : ''}
      onChange={(e) => {
        const warehouse = choices.find((w) => w.id === e.target.value) ?? null;
        onChange(warehouse?.id ?? null, warehouse);
      }}
      className={`${SELECT_CLASS} ${invalid ? 'border-red-600 dark:border-red-400' : 'border-zinc-300 dark:border-zinc-700'}`}
    >
      {all ? <option value="">{S.ALL_WAREHOUSES}</option> : null}
      {!all && choices.length === 0 ? <option value="">{S.NO_WAREHOUSES}</option> : null}
      {choices.map((w) => (
        <option key={w.id} value={w.id}>
          {warehouseLabel(w)}
        </option>
      ))}
    </select>
  );
}
