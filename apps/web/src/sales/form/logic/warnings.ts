// Notices that do not stop a save: the customer's credit limit and arrears,
// and a company not linked to JoFotara.
import { formatMoney, round3 } from '@/lib/money';
import * as S from '../strings';

export interface CustomerFigures {
  balance: number | null;
  credit_limit: number | null;
  overdue_amount: number | null;
  payment_terms: number | null;
}

export interface WarningsInput {
  kind: 'invoice' | 'quote' | 'credit_note';
  /** Only a credit sale adds to what the customer owes. */
  credit: boolean;
  customer: CustomerFigures | null;
  total: number;
  /** The company flag: true, false, or null when unknown. */
  linked: boolean | null;
}

export function formWarnings(input: WarningsInput): string[] {
  const out: string[] = [];
  const c = input.customer;
  if (input.kind === 'invoice' && c) {
    if (input.credit && c.credit_limit !== null && c.credit_limit > 0) {
      const after = round3((c.balance ?? 0) + input.total);
      if (after > c.credit_limit + 0.0005) out.push(S.creditLimitWarning(formatMoney(after), formatMoney(c.credit_limit)));
    }
    if (c.overdue_amount !== null && c.overdue_amount > 0.0005) out.push(S.overdueWarning(formatMoney(c.overdue_amount)));
  }
  if (input.kind !== 'quote' && input.linked === false) out.push(S.NOT_LINKED_WARNING);
  return out;
}
