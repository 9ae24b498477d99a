// Printing from a list row: the full record is read first, then built. Each
// area adds its kinds here as it arrives.
import type { BuiltDoc } from '@/lib/documents/built-doc';
import type { PrintContext } from '@/lib/documents/print-context';
import { invoiceSourceOf, receiptSourceOf } from '@/lib/documents/sales-source';
import { companyPath } from '@/lib/api/company-path';
import { apiGet } from '@/lib/api/request';
import { loadRenderer } from '@/lib/render/load-renderer';
import { ROW_LOAD_FAILED_AR } from './strings';

export type RowDocKind = 'invoice' | 'receipt';

const ROW_PATHS: Readonly<Record<RowDocKind, string>> = {
  invoice: 'invoices',
  receipt: 'receipts',
};

/** The record of a row could not be read; the control shows its text as it stands. */
export class RowDocError extends Error {
  constructor(cause: unknown) {
    super(ROW_LOAD_FAILED_AR, { cause });
    this.name = 'RowDocError';
  }
}

export async function loadRowDoc(kind: RowDocKind, id: string, companyId: string, ctx: PrintContext, thermal = false): Promise<BuiltDoc> {
  let record: unknown;
  try {
    record = await apiGet(companyPath(companyId, `${ROW_PATHS[kind]}/${encodeURIComponent(id)}`));
  } catch (e) {
    throw new RowDocError(e);
  }
  const renderer = await loadRenderer();
  return kind === 'invoice'
    ? renderer.invoiceDoc(invoiceSourceOf(record), ctx, thermal)
    : renderer.receiptDoc(receiptSourceOf(record), ctx, thermal);
}
