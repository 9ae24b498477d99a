// Test support: built documents from the sample records with a chosen
// template, and the parsed document of an HTML text.
import type { BuiltDoc } from '@/lib/documents/built-doc';
import { printContextOf, type PrintContext } from '@/lib/documents/print-context';
import { invoiceDoc, quoteDoc, receiptDoc } from '@/lib/documents/sales-builders';
import { invoiceSourceOf, quoteSourceOf, receiptSourceOf } from '@/lib/documents/sales-source';
import { SAMPLE_INVOICE, SAMPLE_PRINT_CONTEXT, SAMPLE_QUOTE, SAMPLE_RECEIPT } from '@/lib/documents/testing/sample-records';

export function sampleContext(template: Record<string, unknown> = {}, company: Record<string, unknown> = {}): PrintContext {
  const settings = { invoice: template, quote: template, receipt: template, pos_receipt: template };
  return printContextOf(
    { ...SAMPLE_PRINT_CONTEXT, company: { ...SAMPLE_PRINT_CONTEXT.company, ...company }, print_settings: settings },
    { name: 'Alnoor' },
  );
}

export type SampleKind = 'invoice' | 'quote' | 'receipt';

export function sampleDoc(
  kind: SampleKind,
  template: Record<string, unknown> = {},
  record: Record<string, unknown> = {},
  thermal = false,
): Promise<BuiltDoc> {
  const ctx = sampleContext(template);
  if (kind === 'invoice') return invoiceDoc(invoiceSourceOf({ ...SAMPLE_INVOICE, ...record }), ctx, thermal);
  if (kind === 'quote') return quoteDoc(quoteSourceOf({ ...SAMPLE_QUOTE, ...record }), ctx, thermal);
  return receiptDoc(receiptSourceOf({ ...SAMPLE_RECEIPT, ...record }), ctx, thermal);
}

export function parseHtml(html: string): Document {
  return new DOMParser().parseFromString(html, 'text/html');
}
