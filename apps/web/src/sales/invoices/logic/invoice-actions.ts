// What the invoice page offers for a record now. The back end decides which
// actions the member may take (`actions`); this file only words them and
// holds back what the page alone knows: a submission whose outcome is still
// pending, and a zero-priced line on a company linked to e-invoicing.
import type { InvoiceRecord } from '../api/invoice-record';
import type { InvoiceDisplay } from './invoice-display';
import * as S from '../strings';

export interface ActionContext {
  /** `jofotara_linked`: true, false or unknown. */
  linked: boolean | null;
  /** A submission problem is pending (unknown outcome, a wait or a block). */
  problemPending: boolean;
  /** Some line is priced at zero fils. */
  zeroPrice: boolean;
  /** The company issues in Jordan (JoFotara applies). */
  jordanian: boolean;
}

export interface IssueAction {
  label: string;
  kind: 'issue' | 'resend';
  disabled: boolean;
}

export interface InvoiceActions {
  issue: IssueAction | null;
  recordPayment: boolean;
  edit: string | null;
  markSent: boolean;
  creditNote: boolean;
  deleteDraft: boolean;
  cancel: string | null;
  /** "إعادة الإرسال للفوترة" on the e-invoicing card. */
  resendCard: { disabled: boolean } | null;
  /** The unlinked credit-note notice, and whether this user may link it. */
  unlinkedNotice: { mayLink: boolean } | null;
}

/** A credit note whose notes carry "الفاتورة: <ref>" and "[UUID: <uuid>]" counts as linked. */
export function linkedByNotes(notes: string | null): boolean {
  if (!notes) return false;
  return /الفاتورة:\s*\S+/.test(notes) && /\[UUID:\s*[0-9a-fA-F-]{36}\s*\]/.test(notes);
}

export function invoiceActions(record: InvoiceRecord, state: InvoiceDisplay, ctx: ActionContext): InvoiceActions {
  const allowed = record.actions ?? new Set();
  const draft = state.doc === 'draft' || state.doc === 'draft_numbered';
  const linked = ctx.linked === true;
  const unknownPending = record.jofotara.unknown || ctx.problemPending;

  let issue: IssueAction | null = null;
  if (allowed.has('issue') && !unknownPending) {
    const disabled = linked && ctx.zeroPrice;
    if (state.doc === 'draft_numbered' && state.einv === 'rejected') issue = { label: S.RESEND_SAME_NUMBER, kind: 'resend', disabled };
    else if (state.doc === 'draft_numbered') issue = { label: S.ISSUE, kind: 'issue', disabled };
    else issue = { label: linked ? S.ISSUE_AND_SEND : S.ISSUE, kind: 'issue', disabled };
  }

  const resendCard = allowed.has('resend_einvoice') && !record.jofotara.unknown ? { disabled: ctx.problemPending || ctx.zeroPrice } : null;

  const unlinked =
    ctx.jordanian &&
    state.isCreditNote &&
    state.posted &&
    record.original_invoice_id === null &&
    state.einv !== 'accepted' &&
    !linkedByNotes(record.notes);

  return {
    issue,
    recordPayment: allowed.has('record_payment'),
    edit: allowed.has('edit') ? (state.doc === 'draft_numbered' ? S.FIX : S.EDIT) : null,
    markSent: allowed.has('mark_sent'),
    creditNote: allowed.has('credit'),
    deleteDraft: allowed.has('delete'),
    cancel: allowed.has('cancel') ? (draft ? S.CANCEL_DRAFT : S.CANCEL) : null,
    resendCard,
    unlinkedNotice: unlinked ? { mayLink: allowed.has('link_original') } : null,
  };
}
