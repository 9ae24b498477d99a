// What the quote page offers for a record now. The back end decides which
// actions the member may take (`actions`); this file only words them and
// keeps the convert button's hint while the quote waits for acceptance.
import type { QuoteAction, QuoteRecord } from '../api/quote-record';
import * as S from '../strings';

export interface QuoteTransition {
  action: QuoteAction;
  to: 'sent' | 'accepted' | 'rejected' | 'draft';
  label: string;
  toast: string;
}

export interface QuoteActions {
  /** The status changes, in button order. */
  transitions: QuoteTransition[];
  /** "تحويل إلى فاتورة": enabled, or shown disabled with its hint before acceptance. */
  convert: 'enabled' | 'waiting' | null;
  edit: boolean;
  deleteDraft: boolean;
}

const TRANSITIONS: readonly QuoteTransition[] = [
  { action: 'send', to: 'sent', label: S.MARK_SENT, toast: S.MARKED_SENT },
  { action: 'accept', to: 'accepted', label: S.MARK_ACCEPTED, toast: S.MARKED_ACCEPTED },
  { action: 'reject', to: 'rejected', label: S.MARK_REJECTED, toast: S.MARKED_REJECTED },
  { action: 'reopen', to: 'draft', label: S.REOPEN, toast: S.REOPENED },
];

export function quoteActions(record: Pick<QuoteRecord, 'status' | 'actions'>): QuoteActions {
  const allowed = record.actions ?? new Set();
  // The hint tells the member the step to take, so it shows only while they may take one.
  const waiting = (record.status === 'draft' || record.status === 'sent') && (allowed.has('send') || allowed.has('accept'));
  return {
    transitions: TRANSITIONS.filter((t) => allowed.has(t.action)),
    convert: allowed.has('convert') ? 'enabled' : waiting ? 'waiting' : null,
    edit: allowed.has('edit'),
    deleteDraft: allowed.has('delete'),
  };
}
