// The data of the sales documents as their builders make it and their bodies
// read it. Figures are plain numbers in dinars; texts may be missing.
import type { Party } from './parties';

export interface SalesDocLine {
  description: string | null;
  description_ar: string | null;
  quantity: number;
  unit_price: number;
  tax_rate: number;
  unit: string | null;
  /** Only when some line of the document has a discount. */
  discount_amount?: number;
  tax_amount?: number | null;
}

interface SalesDocBase {
  reference: string;
  issue_date: string | null;
  currency: string;
  subtotal: number;
  tax_amount: number;
  total: number;
  /** Present only when the lines' discounts add up to more than zero. */
  discount_amount?: number;
  notes: string | null;
  company: Party;
  customer: Party | null;
  items: SalesDocLine[];
}

export interface InvoiceDocData extends SalesDocBase {
  due_date: string | null;
  is_credit_note: boolean;
  is_debit_note: boolean;
  payment_type: string | null;
  /** A credit note's original invoice ("الفاتورة المرتبطة"); null on other documents. */
  related_invoice_reference: string | null;
  /** PNG base64 of the e-invoice QR code, without the data-URL prefix. */
  qr_code_base64: string | null;
}

export interface QuoteDocData extends SalesDocBase {
  expiry_date: string | null;
  terms_conditions: string | null;
}

export interface ReceiptDocData {
  reference: string;
  payment_date: string | null;
  amount: number;
  payment_method: string | null;
  check_number: string | null;
  reference_number: string | null;
  notes: string | null;
  currency: string;
  company: Party;
  customer: Party | null;
  related_invoice_reference: string | null;
}
