// "ماذا سيحدث؟": what saving the document will do to the books.
import { formatMoney } from '@/lib/money';
import * as S from '../strings';

export interface HappensInput {
  kind: 'invoice' | 'debit_note' | 'quote' | 'credit_note';
  /** Editing an invoice that is already issued. */
  editIssued?: boolean;
  credit: boolean;
  party: string | null;
  total: number;
  linked: boolean | null;
  restock?: boolean;
}

export function whatHappens(input: HappensInput): string[] {
  const amount = formatMoney(input.total);
  const party = input.party && input.party !== '' ? input.party : input.credit ? S.ANY_CUSTOMER : S.CASH_PARTY;
  const einv = input.linked === true ? [S.HAPPENS_LINKED] : input.linked === false ? [S.HAPPENS_UNLINKED] : [];
  switch (input.kind) {
    case 'quote':
      return [S.HAPPENS_QUOTE_NO_BOOKS, S.HAPPENS_QUOTE_CONVERT];
    case 'credit_note': {
      const out = [S.happensCredit(party, amount)];
      if (input.linked === true) out.push(S.HAPPENS_CREDIT_LINKED);
      else if (input.linked === false) out.push(S.HAPPENS_CREDIT_UNLINKED);
      if (input.restock) out.push(S.HAPPENS_RESTOCK);
      return out;
    }
    default:
      if (input.editIssued) return [S.HAPPENS_EDIT_REVERSE, S.HAPPENS_EDIT_BALANCES, S.HAPPENS_EDIT_NO_RESEND];
      if (input.kind === 'debit_note') return [S.happensDebit(party, amount), ...einv];
      return [input.credit ? S.happensDebt(amount, party) : S.happensReceipt(amount), S.HAPPENS_STOCK, ...einv];
  }
}
