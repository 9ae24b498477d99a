// POST invoices/{original}/credit-notes: a draft or an issued credit note on an invoice.
import type { LinePayload } from '@/lib/money';
import { idOf, rec, textOf } from '@/lib/read';
import type { SalesWrites } from '@/sales/api/sales-writes';
import { INVOICE_WRITE_TOUCHES } from '@/sales/api/resources';
import { invoicePath } from '@/sales/invoices/api/invoice';

export interface CreditNoteBody {
  id: string;
  is_draft: boolean;
  issue_date: string;
  notes: string | null;
  restock_items?: boolean;
  invoice_discount: null;
  lines: LinePayload[];
}

/** The credit note made: its id and reference as the answer gives them. */
export async function createCreditNote(
  w: SalesWrites,
  originalId: string,
  body: CreditNoteBody,
): Promise<{ id: string | null; reference: string | null }> {
  const answer = rec(await w.send('POST', `${invoicePath(originalId)}/credit-notes`, body));
  void w.touch(INVOICE_WRITE_TOUCHES);
  return { id: idOf(answer.id), reference: textOf(answer.invoice_reference) };
}
