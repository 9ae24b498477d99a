// The invoice form's writes: POST invoices, PATCH invoices/{id}, and the fresh
// read of a stored invoice after an id conflict.
import type { SalesWrites } from '@/sales/api/sales-writes';
import { invoicePath, INVOICE_INCLUDE } from '@/sales/invoices/api/invoice';
import type { InvoiceBody, InvoiceCreateBody } from '../logic/payload';

export const createInvoice = (w: SalesWrites, body: InvoiceCreateBody) => w.send('POST', 'invoices', body);
export const updateInvoice = (w: SalesWrites, id: string, body: InvoiceBody) => w.send('PATCH', invoicePath(id), body);
export const readStoredInvoice = (w: SalesWrites, id: string) => w.read(invoicePath(id), { include: INVOICE_INCLUDE });
