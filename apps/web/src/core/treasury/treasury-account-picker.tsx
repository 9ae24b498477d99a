// The cash box or bank account of a payment: one kind at a time, optionally
// without one account (the other side of a transfer). With no value, or a
// value that is not offered, it chooses the default account for the form.
import { useEffect } from 'react';
import { Skeleton } from '@/core/kit';
import { useTreasuryAccounts } from './api/treasury-accounts';
import * as S from './strings';
import { preselectTreasury, treasuryChoices, treasuryLabel, type TreasuryAccount, type TreasuryKind } from './treasury-choices';

export interface TreasuryAccountPickerProps {
  kind: TreasuryKind;
  value: string | null;
  onChange: (id: string | null, account: TreasuryAccount | null) => void;
  excludeId?: string | null;
  label?: string;
  id?: string;
  invalid?: boolean;
  disabled?: boolean;
}

const SELECT_CLASS =
  'h-9 w-full rounded-lg border bg-white px-3 text-sm disabled:cursor-not-allowed disabled:opacity-60 dark:bg-zinc-900 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 dark:focus-visible:outline-brand-400';

export function TreasuryAccountPicker({ kind, value, onChange, excludeId, label, id, invalid, disabled }: TreasuryAccountPickerProps) {
  const { answer, error, refetch, isFetching } = useTreasuryAccounts();
  const choices = answer ? treasuryChoices(answer.accounts, kind, excludeId) : null;
  const offered = choices?.some((a) => a.id === value) ?? false;
  const preselected = choices && !offered ? (preselectTreasury(choices) ?? null) : undefined;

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
      aria-label={label ?? S.KIND_LABEL[kind]}
      aria-invalid={invalid || undefined}
      disabled={disabled || choices.length === 0}
      value={offered ? (value ?? '') : ''}
      onChange={(e) => {
        const account = choices.find((a) => a.id === e.target.value) ?? null;
        onChange(account?.id ?? null, account);
      }}
      className={`${SELECT_CLASS} ${invalid ? 'border-red-600 dark:border-red-400' : 'border-zinc-300 dark:border-zinc-700'}`}
    >
      {choices.length === 0 ? <option value="">{S.NO_ACCOUNTS[kind]}</option> : null}
      {choices.map((a) => (
        <option key={a.id} value={a.id}>
          {treasuryLabel(a)}
        </option>
      ))}
    </select>
  );
}
