// GET customers / GET suppliers: the party picker's searches.
import { useMemo } from 'react';
import type { PartyKind, PickerParty } from '@/lib/pickers';
import { PARTY_PAGE_SIZE } from '@/lib/pickers';
import { useCursorList } from '@/core/api/use-cursor-list';
import { finiteOrNull, idOf, isRecord, readRows, stringOf } from '@/lib/read';
import { searchText } from '@/lib/text/arabic';

export const PARTIES_STALE_MS = 60_000;

/** A party row with what the picker shows; `name_ar` stands in for a missing name. */
export function readParty(raw: unknown): PickerParty | null {
  if (!isRecord(raw)) return null;
  const id = idOf(raw.id);
  if (id === null) return null;
  return {
    id,
    name: (stringOf(raw.name) ?? '').trim() || (stringOf(raw.name_ar) ?? '').trim(),
    tax_number: stringOf(raw.tax_number),
    phone: stringOf(raw.phone),
    city: stringOf(raw.city),
    balance: finiteOrNull(raw.balance),
    overdue_amount: finiteOrNull(raw.overdue_amount ?? raw.overdue),
    unapplied_credit: finiteOrNull(raw.unapplied_credit),
  };
}

export const readParties = (answer: unknown) => readRows(answer, readParty);

/** Customers come with their stats (balance, overdue); suppliers, active ones, with their balance. */
export function partySearch(kind: PartyKind, q: string): { resource: string; path: string; query: Record<string, string> } {
  return kind === 'customer'
    ? { resource: 'customers', path: 'customers', query: { q: searchText(q), include: 'stats' } }
    : { resource: 'suppliers', path: 'suppliers', query: { q: searchText(q), active: 'true', include: 'balance' } };
}

export function usePartySearch(kind: PartyKind, q: string, enabled: boolean) {
  const { resource, path, query } = partySearch(kind, q);
  const list = useCursorList<unknown>(resource, path, query, { limit: PARTY_PAGE_SIZE, staleTime: PARTIES_STALE_MS, enabled });
  const pages = list.pages;
  const rows = useMemo(() => pages.flatMap(readParties), [pages]);
  return { rows, hasMore: list.hasNext, isFirstLoad: list.isFirstLoad, isFetching: list.isFetching, error: list.error };
}
