// What the invoice page offers for a record now: the back end's flags, the
// derived state, the user's rights and the page's pending submission problem.
import type { InvoiceRecord } from './invoice-record';
import type { InvoiceDisplay } from './invoice-display';
import * as S from '../strings';

export interface ActionContext {
  /** `jofotara_linked`: true, false or unknown. */
  linked: boolean | null;
  can: (permission: string) => boolean;
  role: string;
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

const LINKERS = ['owner', 'admin', 'super_admin'];

/** A credit note whose notes carry "الفاتورة: <ref>" and "[UUID: <uuid>]" counts as linked. */
export function linkedByNotes(notes: string | null): boolean {
  if (!notes) return false;
  return /الفاتورة:\s*\S+/.test(notes) && /\[UUID:\s*[0-9a-fA-F-]{36}\s*\]/.test(notes);
}

export function invoiceActions(record: InvoiceRecord, state: InvoiceDisplay, ctx: ActionContext): InvoiceActions {
  const draft = state.doc === 'draft' || state.doc === 'draft_numbered';
  const linked = ctx.linked === true;
  const unknownPending = record.jofotara.unknown || ctx.problemPending;

  let issue: IssueAction | null = null;
  if (draft && !unknownPending && ctx.can('invoices.create')) {
    const disabled = linked && ctx.zeroPrice;
    if (state.doc === 'draft_numbered' && state.einv === 'rejected') issue = { label: S.RESEND_SAME_NUMBER, kind: 'resend', disabled };
    else if (state.doc === 'draft_numbered') issue = { label: S.ISSUE, kind: 'issue', disabled };
    else issue = { label: linked ? S.ISSUE_AND_SEND : S.ISSUE, kind: 'issue', disabled };
  }

  const resendCard =
    linked && state.posted && state.einv !== 'accepted' && !record.jofotara.unknown
      ? { disabled: ctx.problemPending || ctx.zeroPrice }
      : null;

  const unlinked =
    ctx.jordanian &&
    state.isCreditNote &&
    state.posted &&
    record.original_invoice_id === null &&
    state.einv !== 'accepted' &&
    !linkedByNotes(record.notes);

  return {
    issue,
    recordPayment: state.posted && !state.isCreditNote && (state.remaining ?? 0) > 0 && ctx.can('payments.view'),
    edit: record.can_edit ? (state.doc === 'draft_numbered' ? S.FIX : S.EDIT) : null,
    markSent: state.doc === 'issued' && record.status === 'issued',
    creditNote: record.can_credit_note,
    deleteDraft: state.doc === 'draft' && state.paid <= 0 && ctx.can('invoices.delete'),
    cancel: record.can_cancel || (state.doc === 'draft_numbered' && ctx.can('invoices.delete')) ? (draft ? S.CANCEL_DRAFT : S.CANCEL) : null,
    resendCard,
    unlinkedNotice: unlinked ? { mayLink: LINKERS.includes(ctx.role) } : null,
  };
}
