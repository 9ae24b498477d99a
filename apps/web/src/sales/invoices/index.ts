// The invoice rules other areas read (receipts, customers, the dashboard):
// the derived display state and its chips, and the record reader.
export {
  invoiceChips,
  invoiceDisplay,
  isUnnumberedDraft,
  realReference,
  type ChipText,
  type DocState,
  type EinvDisplay,
  type InvoiceDisplay,
  type PayState,
} from './logic/invoice-display';
export { einvOf, readInvoice, type InvoiceLine, type InvoiceRecord } from './api/invoice-record';
