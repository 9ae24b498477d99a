// The built document: what every print, preview and PDF goes through. A screen
// never writes HTML; it builds one of these and hands it to the renderer.
import type { TemplateConfig } from './template-config';

export const DOC_KINDS = [
  'invoice',
  'quote',
  'receipt',
  'statement',
  'account_statement',
  'pos_receipt',
  'z_report',
  'session_report',
  'journal_voucher',
  'purchase_invoice',
  'payment_voucher',
  'purchase_order',
  'inventory_count_sheet',
  'inventory_report',
  'inventory_stock_sheet',
  'report',
  'trial_balance_detail',
] as const;

export type DocKind = (typeof DOC_KINDS)[number];

/** The kinds on which letterhead paper can be enabled. */
export const LETTERHEAD_KINDS: ReadonlySet<DocKind> = new Set<DocKind>(['invoice', 'quote', 'receipt', 'statement', 'account_statement']);

export interface BuiltDoc<D extends object = object> {
  type: DocKind;
  data: D;
  config: TemplateConfig;
}
