// GET treasury-accounts: cash boxes and bank accounts with live balances.
import { useMemo } from 'react';
import { finiteOrNull, isRecord } from '@/lib/money';
import { useCompanyQuery } from '@/core/api/use-company-query';
import type { TreasuryAccount } from '../treasury-choices';

export const TREASURY_RESOURCE = 'treasury';
export const TREASURY_STALE_MS = 60_000;

const id = (v: unknown) => (typeof v === 'string' && v !== '' ? v : typeof v === 'number' && Number.isFinite(v) ? String(v) : null);
const text = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');

/** One account row; a row without an id or with another kind is dropped. `registered` is true unless false. */
export function readTreasuryAccount(raw: unknown): TreasuryAccount | null {
  if (!isRecord(raw)) return null;
  const accountId = id(raw.id);
  if (accountId === null || (raw.kind !== 'cash' && raw.kind !== 'bank')) return null;
  return {
    id: accountId,
    account_id: id(raw.account_id),
    kind: raw.kind,
    name: text(raw.name),
    code: text(raw.code),
    balance: finiteOrNull(raw.balance) ?? 0,
    is_default: raw.is_default === true,
    is_active: raw.is_active !== false,
    registered: raw.registered !== false,
  };
}

export interface TreasuryAnswer {
  accounts: TreasuryAccount[];
  unposted: { cash: number; bank: number };
}

export function readTreasuryAnswer(answer: unknown): TreasuryAnswer {
  const rows = isRecord(answer) && Array.isArray(answer.data) ? answer.data : [];
  const unposted = isRecord(answer) && isRecord(answer.unposted_open_sessions) ? answer.unposted_open_sessions : {};
  return {
    accounts: rows.map(readTreasuryAccount).filter((a): a is TreasuryAccount => a !== null),
    unposted: { cash: finiteOrNull(unposted.cash) ?? 0, bank: finiteOrNull(unposted.bank) ?? 0 },
  };
}

export function useTreasuryAccounts() {
  const query = useCompanyQuery<unknown>(TREASURY_RESOURCE, 'treasury-accounts', undefined, { staleTime: TREASURY_STALE_MS });
  const data = query.data;
  const answer = useMemo(() => (data === undefined ? null : readTreasuryAnswer(data)), [data]);
  return { answer, isLoading: query.isLoading, error: query.error, refetch: query.refetch, isFetching: query.isFetching };
}
