// POST credit-notes/jofotara: a credit note for an invoice outside this system.
import type { SalesWrites } from '@/sales/api/sales-writes';
import { idOf, numOf, rec, textOf } from '@/lib/read';

export interface LegacyAnswer {
  id: string | null;
  reference: string | null;
  jofotaraStatus: string | null;
  replayed: boolean;
  qr: string | null;
}

export function readLegacyAnswer(answer: unknown): LegacyAnswer {
  const a = rec(answer);
  return {
    id: idOf(a.id),
    reference: textOf(a.reference) ?? textOf(a.invoice_reference) ?? (numOf(a.number) !== null ? `#${a.number}` : null),
    jofotaraStatus: textOf(a.jofotara_status) ?? textOf(rec(a.jofotara).status),
    replayed: a.replayed === true,
    qr: textOf(a.qr_code_url) ?? textOf(a.qr),
  };
}

export async function sendLegacyCreditNote(w: SalesWrites, body: Record<string, unknown>): Promise<LegacyAnswer> {
  const answer = await w.send('POST', 'credit-notes/jofotara', body);
  void w.touch(['invoices', 'customers', 'treasury']);
  return readLegacyAnswer(answer);
}
