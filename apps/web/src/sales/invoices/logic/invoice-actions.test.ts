import { describe, expect, it } from 'vitest';
import { invoiceActions, linkedByNotes, type ActionContext } from './invoice-actions';
import { invoiceDisplay } from './invoice-display';
import { readInvoice } from './invoice-record';
import { readInvoiceFilters, withFilter } from './list-filters';
import { shareLink } from './share-link';

const TODAY = '2026-03-10';
const ctx = (more: Partial<ActionContext> = {}): ActionContext => ({
  linked: true,
  can: () => true,
  role: 'owner',
  problemPending: false,
  zeroPrice: false,
  jordanian: true,
  ...more,
});
const actions = (raw: Record<string, unknown>, more: Partial<ActionContext> = {}) => {
  const record = readInvoice({ id: 'i1', type: 'standard', total: 10, ...raw });
  return invoiceActions(record, invoiceDisplay(record, TODAY), ctx(more));
};

describe('invoice page actions', () => {
  it.each([
    [{ status: 'draft' }, {}, 'إصدار وإرسال'],
    [{ status: 'draft' }, { linked: false }, 'إصدار'],
    [{ status: 'draft', is_numbered_draft: true, invoice_reference: 'INV-1', jofotara_status: 'rejected' }, {}, 'أعد الإرسال بالرقم نفسه'],
    [{ status: 'draft', is_numbered_draft: true, invoice_reference: 'INV-1' }, {}, 'إصدار'],
    [{ status: 'draft', jofotara: { unknown: true } }, {}, null],
    [{ status: 'draft' }, { problemPending: true }, null],
    [{ status: 'issued' }, {}, null],
  ])('%j %j issues with %s', (raw, more, label) => {
    expect(actions(raw, more).issue?.label ?? null).toBe(label);
  });

  it('zero-priced lines disable issuing for a linked company only', () => {
    expect(actions({ status: 'draft' }, { zeroPrice: true }).issue?.disabled).toBe(true);
    expect(actions({ status: 'draft' }, { zeroPrice: true, linked: false }).issue?.disabled).toBe(false);
  });

  it('offers the draft, payment, edit and cancel actions by state and right', () => {
    const draft = actions({ status: 'draft', can_edit: true, can_cancel: true });
    expect([draft.deleteDraft, draft.edit, draft.cancel, draft.recordPayment]).toEqual([true, 'تعديل', 'إلغاء المسودة', false]);
    expect(actions({ status: 'draft' }, { can: (p) => p !== 'invoices.delete' }).deleteDraft).toBe(false);
    const numbered = actions({ status: 'draft', is_numbered_draft: true, can_edit: true });
    expect([numbered.deleteDraft, numbered.edit, numbered.cancel]).toEqual([false, 'أصلح', 'إلغاء المسودة']);
    const issued = actions({ status: 'issued', paid_amount: 4, can_cancel: true, can_credit_note: true });
    expect([issued.recordPayment, issued.markSent, issued.creditNote, issued.cancel]).toEqual([true, true, true, 'إلغاء']);
    expect(actions({ status: 'paid', paid_amount: 10 }).recordPayment).toBe(false);
    expect(actions({ status: 'sent' }).markSent).toBe(false);
  });

  it('offers a resend on the card for a posted document not accepted, unless an unknown outcome is pending', () => {
    expect(actions({ status: 'issued', jofotara_status: 'not_submitted' }).resendCard).toEqual({ disabled: false });
    expect(actions({ status: 'issued', jofotara_status: 'approved' }).resendCard).toBeNull();
    expect(actions({ status: 'issued', jofotara: { status: 'not_submitted', unknown: true } }).resendCard).toBeNull();
    expect(actions({ status: 'issued' }, { linked: false }).resendCard).toBeNull();
    expect(actions({ status: 'cancelled' }).resendCard).toBeNull();
  });

  it('tells an issued credit note without its original, unless the notes link it', () => {
    expect(actions({ type: 'credit_note', status: 'issued' }).unlinkedNotice).toEqual({ mayLink: true });
    expect(actions({ type: 'credit_note', status: 'issued' }, { role: 'accountant' }).unlinkedNotice).toEqual({ mayLink: false });
    expect(actions({ type: 'credit_note', status: 'issued', original_invoice_id: 'i0' }).unlinkedNotice).toBeNull();
    const notes = 'مرتجع — الفاتورة: INV-OLD-9 [UUID: 3f2c1a9e-8b7d-4c6e-9f1a-2b3c4d5e6f70]';
    expect(linkedByNotes(notes)).toBe(true);
    expect(actions({ type: 'credit_note', status: 'issued', notes }).unlinkedNotice).toBeNull();
  });
});

describe('list filters and share link', () => {
  it('ignores unknown values in the URL', () => {
    expect(readInvoiceFilters(new URLSearchParams('view=weird&status=paid&type=x&from=2026-01-01&to=2026-13-01'))).toEqual({
      view: 'all',
      status: 'paid',
      type: null,
      from: '2026-01-01',
      to: null,
    });
    expect(withFilter(new URLSearchParams('view=overdue&q=a'), 'view', 'all').toString()).toBe('q=a');
  });

  it('builds the share link on the public web address', () => {
    expect(shareLink('https://view.example.test/', 'invoice', 'u-1')).toBe('https://view.example.test/view/invoice/u-1');
    expect(shareLink('', 'invoice', 'u-1')).toBeNull();
    expect(shareLink('https://view.example.test', 'quote', null)).toBeNull();
  });
});
