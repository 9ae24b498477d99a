// The balance chip and prompt of the closed party field.
import { finiteOrNull, formatMoney, isZeroAmount } from '@/lib/money';
import * as S from './strings';

export type PartyKind = 'customer' | 'supplier';

export interface PickerParty {
  id: string;
  name: string;
  tax_number?: string | null;
  phone?: string | null;
  city?: string | null;
  balance?: unknown;
  overdue_amount?: unknown;
  unapplied_credit?: unknown;
}

export type ChipTone = 'danger' | 'success' | 'neutral';

export interface BalanceChip {
  tone: ChipTone;
  text: string;
}

const positive = (x: number) => x > 0 && !isZeroAmount(x);

/**
 * The chip beside a party whose balance is known, else null. A balance at or
 * below zero without unapplied credit reads as the balance it is (a credit
 * balance shows its minus sign rather than 0.000).
 */
export function partyBalanceChip(party: PickerParty, kind: PartyKind): BalanceChip | null {
  const balance = finiteOrNull(party.balance);
  if (balance === null) return null;
  const overdue = finiteOrNull(party.overdue_amount) ?? 0;
  const credit = finiteOrNull(party.unapplied_credit) ?? 0;
  if (positive(overdue)) return { tone: 'danger', text: S.overdueChip(formatMoney(overdue)) };
  if (positive(credit) && !positive(balance)) return { tone: 'success', text: S.creditChip(formatMoney(credit)) };
  if (positive(balance)) {
    const text = kind === 'customer' ? S.customerBalanceChip(formatMoney(balance)) : S.supplierBalanceChip(formatMoney(balance));
    return { tone: 'neutral', text };
  }
  return { tone: 'success', text: S.noArrearsChip(formatMoney(balance)) };
}

/** What the closed field reads without a party. */
export function partyPrompt(kind: PartyKind, allowCash: boolean): string {
  if (kind === 'customer') return allowCash ? S.CASH_CUSTOMER_OR_PICK : S.PICK_CUSTOMER;
  return S.PICK_SUPPLIER;
}
