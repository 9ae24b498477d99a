// Which treasury accounts a payment form offers, how they read, and which one
// is chosen when the form has none yet.
import { formatMoney } from '@/lib/money';
import * as S from './strings';

export type TreasuryKind = 'cash' | 'bank';

export interface TreasuryAccount {
  id: string;
  account_id: string | null;
  kind: TreasuryKind;
  name: string;
  code: string;
  balance: number;
  is_default: boolean;
  is_active: boolean;
  /** A managed cash box or bank account; unregistered rows are the parent ledger accounts. */
  registered: boolean;
}

/** Active accounts of one kind in the server's order, without the excluded one. */
export function treasuryChoices(accounts: readonly TreasuryAccount[], kind: TreasuryKind, excludeId?: string | null): TreasuryAccount[] {
  return accounts.filter((a) => a.is_active && a.kind === kind && a.id !== excludeId);
}

/** "{name} · {code} — {balance}". */
export function treasuryLabel(account: TreasuryAccount): string {
  return S.treasuryLabel(account.name, account.code, formatMoney(account.balance));
}

/** The default account, else the first registered one, else the first; null when there is none. */
export function preselectTreasury(choices: readonly TreasuryAccount[]): TreasuryAccount | null {
  return choices.find((a) => a.is_default) ?? choices.find((a) => a.registered) ?? choices[0] ?? null;
}
