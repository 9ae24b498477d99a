// The invoice page's writes: mark sent, cancel, delete a draft, link a credit
// note to its original, and the subscriptions from the lines' periods.
import type { SalesWrites } from '@/sales/api/sales-writes';
import { INVOICE_DELETE_TOUCHES, INVOICE_WRITE_TOUCHES } from '@/sales/api/resources';
import { invoicePath } from './invoice';

/** POST invoices/{id}/sent */
export async function markInvoiceSent(w: SalesWrites, id: string): Promise<void> {
  await w.send('POST', `${invoicePath(id)}/sent`, {});
  void w.touch(['invoices']);
}

/** POST invoices/{id}/cancel with the reason. */
export async function cancelInvoice(w: SalesWrites, id: string, reason: string): Promise<void> {
  await w.send('POST', `${invoicePath(id)}/cancel`, { reason });
  void w.touch(INVOICE_WRITE_TOUCHES);
}

/** DELETE invoices/{id}: the lists, customers, quotes and the dashboard refresh, not the record's own queries. */
export async function deleteInvoice(w: SalesWrites, id: string): Promise<void> {
  await w.send('DELETE', invoicePath(id));
  void w.touchInvoiceListsExcept(id);
  void w.touch(INVOICE_DELETE_TOUCHES);
}

/** POST invoices/{id}/link-original → `original_ref`. */
export async function linkOriginal(w: SalesWrites, id: string, originalId: string): Promise<string | null> {
  const answer = await w.send<{ original_ref?: unknown }>('POST', `${invoicePath(id)}/link-original`, { original_invoice_id: originalId });
  void w.touch(['invoices']);
  return typeof answer?.original_ref === 'string' ? answer.original_ref : null;
}

/** POST invoices/{id}/service-subscriptions with one entry per product. */
export async function createServiceSubscriptions(
  w: SalesWrites,
  id: string,
  lines: { product_id: string; period_id: string }[],
): Promise<void> {
  if (lines.length === 0) return;
  await w.send('POST', `${invoicePath(id)}/service-subscriptions`, { lines });
  void w.touch(['subscriptions', 'invoices']);
}
