// The invoice list as a spreadsheet: the columns and rows handed to the report
// export once it is wired to the list's "تصدير".
import { numOf, rec, textOf } from '@/lib/read';
import * as S from '../strings';
import { realReference } from './invoice-display';

export const INVOICE_EXPORT_COLUMNS = [
  S.COL_NUMBER,
  S.COL_TYPE,
  S.COL_DATE,
  S.COL_DUE,
  S.COL_CUSTOMER,
  S.COL_STATUS,
  S.COL_SUBTOTAL,
  S.COL_TAX,
  S.COL_TOTAL,
  S.COL_PAID,
] as const;

export type ExportCell = string | number | null;

/** One row per invoice: the reference, else "مسودة" and the number. */
export function invoiceExportRow(row: unknown): ExportCell[] {
  const r = rec(row);
  const number = textOf(r.invoice_number);
  const type = textOf(r.type) as keyof typeof S.TYPE_SINGULAR | null;
  const status = textOf(r.status) as keyof typeof S.STATUS_LABELS | null;
  const customer = rec(r.customer);
  return [
    realReference(r.invoice_reference) ?? (number ? `${S.REF_DRAFT} ${number}` : S.REF_DRAFT),
    type && S.TYPE_SINGULAR[type] ? S.TYPE_SINGULAR[type] : type,
    textOf(r.issue_date),
    textOf(r.due_date),
    textOf(r.customer_name) ?? textOf(customer.name) ?? S.CASH_CUSTOMER,
    status && S.STATUS_LABELS[status] ? S.STATUS_LABELS[status] : status,
    numOf(r.subtotal),
    numOf(r.tax_amount),
    numOf(r.total),
    numOf(r.paid_amount),
  ];
}
