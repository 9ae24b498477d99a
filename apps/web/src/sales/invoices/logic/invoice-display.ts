// The derived display state of an invoice (or credit or debit note) on a given
// day in Amman, and its chips. Pages read only these.
import { round3 } from '@/lib/money';
import { daysBetween } from '@/lib/dates';
import { numOf, rec, textOf } from '@/lib/read';
import type { Tone } from '@/core/kit/tone';
import * as S from '../strings';
import { einvOf } from '../api/invoice-record';

export type DocState = 'draft' | 'draft_numbered' | 'issued' | 'cancelled' | 'credited';
export type EinvDisplay = 'accepted' | 'rejected' | 'not_sent';
export type PayState =
  | { kind: 'paid' }
  | { kind: 'paid_by_cheque' }
  | { kind: 'overdue'; days: number | null }
  | { kind: 'due_soon'; days: number }
  | { kind: 'partial' }
  | { kind: 'unpaid' };

export interface InvoiceDisplay {
  doc: DocState;
  posted: boolean;
  isCreditNote: boolean;
  total: number;
  credited: number;
  net: number;
  paid: number;
  /** Posted documents other than credit notes; null otherwise. */
  remaining: number | null;
  einv: EinvDisplay | null;
  /** Issued documents with a remaining amount only. */
  pay: PayState | null;
  /** Days past the due date when overdue by date. */
  overdueDays: number | null;
  ref: string;
  party: string;
  chequeNote: boolean;
}

/** A reference that is a real number, not the placeholder of an unnumbered draft. */
export function realReference(value: unknown): string | null {
  const ref = textOf(value);
  return ref !== null && !ref.startsWith('DRAFT-') ? ref : null;
}

/** Status draft, not numbered, and no reference (or one beginning "DRAFT-"). */
export function isUnnumberedDraft(record: unknown): boolean {
  const r = rec(record);
  return r.status === 'draft' && r.is_numbered_draft !== true && realReference(r.invoice_reference) === null;
}

function docOf(r: Record<string, unknown>, einvStatus: string | null): DocState {
  const status = r.status;
  if (status === 'draft') {
    const numbered = r.is_numbered_draft === true || (einvStatus === 'rejected' && realReference(r.invoice_reference) !== null);
    return numbered ? 'draft_numbered' : 'draft';
  }
  if (status === 'cancelled') return 'cancelled';
  if (status === 'credited') return 'credited';
  return 'issued';
}

function payOf(r: Record<string, unknown>, remaining: number, paid: number, today: string): PayState {
  if (remaining <= 0) return r.paid_by_cheque === true ? { kind: 'paid_by_cheque' } : { kind: 'paid' };
  const days = daysBetween(today, textOf(r.due_date));
  if (days !== null) {
    if (days < 0) return { kind: 'overdue', days: -days };
    if (days <= 7) return { kind: 'due_soon', days };
  } else if (r.status === 'overdue') {
    return { kind: 'overdue', days: null };
  }
  return paid > 0 ? { kind: 'partial' } : { kind: 'unpaid' };
}

/** The display state of `record` (a list row or a full record) on `today` ("yyyy-mm-dd", Amman). */
export function invoiceDisplay(record: unknown, today: string): InvoiceDisplay {
  const r = rec(record);
  const einv = einvOf(r);
  const doc = docOf(r, einv.status);
  const posted = doc === 'issued' || doc === 'credited';
  const isCreditNote = r.type === 'credit_note';
  const total = numOf(r.total) ?? 0;
  const creditedField = numOf(r.credited_amount);
  const credited = creditedField ?? (doc === 'credited' ? total : 0);
  const net = Math.max(total - credited, 0);
  const paidField = numOf(r.paid_amount);
  const paid = paidField ?? (r.status === 'paid' ? net : 0);
  const remaining = posted && !isCreditNote ? Math.max(round3(net - paid), 0) : null;

  let einvShown: EinvDisplay | null;
  if (einv.status === 'approved' || einv.status === 'submitted') einvShown = 'accepted';
  else if (einv.status === 'rejected') einvShown = 'rejected';
  else if (doc === 'draft' || doc === 'draft_numbered') einvShown = null;
  else einvShown = 'not_sent';

  const pay = doc === 'issued' && remaining !== null ? payOf(r, remaining, paid, today) : null;
  const ref =
    realReference(r.invoice_reference) ??
    (doc === 'draft' ? S.REF_DRAFT : textOf(r.invoice_number) !== null ? `#${textOf(r.invoice_number)}` : S.REF_NONE);
  const customer = rec(r.customer);
  const pending = numOf(r.pending_cheque_amount) ?? 0;
  return {
    doc,
    posted,
    isCreditNote,
    total,
    credited,
    net,
    paid,
    remaining,
    einv: einvShown,
    pay,
    overdueDays: pay?.kind === 'overdue' ? pay.days : null,
    ref,
    party: textOf(r.customer_name) ?? textOf(customer.name) ?? textOf(customer.name_ar) ?? '',
    chequeNote: pending > 0 && remaining !== null && remaining > 0,
  };
}

export interface ChipText {
  text: string;
  /** The longer form, for titles and detail pages. */
  full: string;
  tone: Tone;
}

const DOC_TONE: Record<DocState, Tone> = {
  draft: 'neutral',
  draft_numbered: 'warning',
  issued: 'success',
  cancelled: 'neutral',
  credited: 'brand',
};

function payText(pay: PayState): ChipText {
  switch (pay.kind) {
    case 'paid':
      return { text: S.PAY_PAID, full: S.PAY_PAID, tone: 'success' };
    case 'paid_by_cheque':
      return { text: S.PAY_BY_CHEQUE, full: S.PAY_BY_CHEQUE, tone: 'brand' };
    case 'partial':
      return { text: S.PAY_PARTIAL, full: S.PAY_PARTIAL, tone: 'warning' };
    case 'unpaid':
      return { text: S.PAY_UNPAID, full: S.PAY_UNPAID, tone: 'neutral' };
    case 'overdue': {
      const text = pay.days === null ? S.PAY_OVERDUE : `${S.PAY_OVERDUE} ${S.daysInWords(pay.days)}`;
      return { text, full: text, tone: 'danger' };
    }
    case 'due_soon': {
      const text = pay.days === 0 ? S.DUE_TODAY : pay.days === 1 ? S.DUE_TOMORROW : pay.days === 2 ? S.DUE_IN_TWO : S.dueInDays(pay.days);
      return { text, full: text, tone: 'warning' };
    }
  }
}

/** The chip texts of a display state. */
export function invoiceChips(state: InvoiceDisplay): { doc: ChipText; einv: ChipText | null; pay: ChipText | null } {
  const docText = S.DOC_CHIP[state.doc];
  const einv = state.einv
    ? {
        ...S.EINV_CHIP[state.einv],
        tone: (state.einv === 'accepted' ? 'success' : state.einv === 'rejected' ? 'danger' : 'neutral') as Tone,
      }
    : null;
  return {
    doc: { text: docText, full: docText, tone: DOC_TONE[state.doc] },
    einv,
    pay: state.pay ? payText(state.pay) : null,
  };
}
