import { describe, expect, it } from 'vitest';
import { invoiceActions, linkedByNotes, type ActionContext } from './invoice-actions';
import { invoiceDisplay } from './invoice-display';
import { readInvoice } from '../api/invoice-record';
import { readInvoiceFilters, withFilter } from './list-filters';
import { shareLink } from './share-link';

const TODAY = '2026-03-10';
const ctx = (more: Partial<ActionContext> = {}): ActionContext => ({
  linked: true,
  problemPending: false,
  zeroPrice: false,
  jordanian: true,
  ...more,
});
const ALL = ['edit', 'issue', 'resend_einvoice', 'mark_sent', 'cancel', 'credit', 'record_payment', 'delete', 'link_original'];
const actions = (raw: Record<string, unknown>, more: Partial<ActionContext> = {}) => {
  const record = readInvoice({ id: 'i1', type: 'standard', total: 10, actions: ALL, ...raw });
  return invoiceActions(record, invoiceDisplay(record, TODAY), ctx(more));
};
/** The buttons shown, by the action names they stand for. */
const shown = (a: ReturnType<typeof actions>): string[] =>
  [
    a.edit ? 'edit' : null,
    a.issue ? 'issue' : null,
    a.resendCard ? 'resend_einvoice' : null,
    a.markSent ? 'mark_sent' : null,
    a.cancel ? 'cancel' : null,
    a.creditNote ? 'credit' : null,
    a.recordPayment ? 'record_payment' : null,
    a.deleteDraft ? 'delete' : null,
    a.unlinkedNotice?.mayLink ? 'link_original' : null,
  ].filter((n): n is string => n !== null);

describe('invoice page actions', () => {
  it.each([
    [{ status: 'draft' }, {}, 'إصدار وإرسال'],
    [{ status: 'draft' }, { linked: false }, 'إصدار'],
    [{ status: 'draft', is_numbered_draft: true, invoice_reference: 'INV-1', jofotara_status: 'rejected' }, {}, 'أعد الإرسال بالرقم نفسه'],
    [{ status: 'draft', is_numbered_draft: true, invoice_reference: 'INV-1' }, {}, 'إصدار'],
    [{ status: 'draft', jofotara: { unknown: true } }, {}, null],
    [{ status: 'draft' }, { problemPending: true }, null],
    [{ status: 'draft', actions: ['edit', 'delete'] }, {}, null],
  ])('%j %j issues with %s', (raw, more, label) => {
    expect(actions(raw, more).issue?.label ?? null).toBe(label);
  });

  it('zero-priced lines disable issuing for a linked company only', () => {
    expect(actions({ status: 'draft' }, { zeroPrice: true }).issue?.disabled).toBe(true);
    expect(actions({ status: 'draft' }, { zeroPrice: true, linked: false }).issue?.disabled).toBe(false);
    expect(actions({ status: 'issued', jofotara_status: 'rejected' }, { zeroPrice: true }).resendCard).toEqual({ disabled: true });
  });

  it.each<[string, Record<string, unknown>, string[]]>([
    ['a draft', { status: 'draft', actions: ['edit', 'issue', 'delete', 'cancel'] }, ['edit', 'issue', 'cancel', 'delete']],
    ['a numbered draft', { status: 'draft', is_numbered_draft: true, actions: ['edit', 'issue', 'cancel'] }, ['edit', 'issue', 'cancel']],
    [
      'an issued invoice',
      { status: 'issued', actions: ['mark_sent', 'cancel', 'credit', 'record_payment', 'resend_einvoice'] },
      ['resend_einvoice', 'mark_sent', 'cancel', 'credit', 'record_payment'],
    ],
    [
      'a part-paid invoice',
      { status: 'partially_paid', paid_amount: 4, actions: ['credit', 'record_payment'] },
      ['credit', 'record_payment'],
    ],
    ['a paid invoice', { status: 'paid', paid_amount: 10, actions: ['credit'] }, ['credit']],
    ['a cancelled invoice', { status: 'cancelled', actions: [] }, []],
    ['an unlinked credit note', { type: 'credit_note', status: 'issued', actions: ['link_original'] }, ['link_original']],
    ['names this page does not know', { status: 'issued', actions: ['archive', 7, null, 'credit'] }, ['credit']],
    [
      'a record without actions (an older server)',
      { status: 'draft', actions: undefined, can_edit: true, can_cancel: true, can_credit_note: true },
      [],
    ],
    ['actions that are not a list', { status: 'draft', actions: 'edit' }, []],
  ])('%s shows exactly the listed actions', (_name, raw, names) => {
    expect(shown(actions(raw))).toEqual(names);
  });

  it('words the actions by the document state', () => {
    const draft = actions({ status: 'draft' });
    expect([draft.edit, draft.cancel]).toEqual(['تعديل', 'إلغاء المسودة']);
    const numbered = actions({ status: 'draft', is_numbered_draft: true });
    expect([numbered.edit, numbered.cancel]).toEqual(['أصلح', 'إلغاء المسودة']);
    expect(actions({ status: 'issued' }).cancel).toBe('إلغاء');
  });

  it('holds the card resend back while an unknown outcome is pending, and disables it while a problem is', () => {
    expect(actions({ status: 'issued', jofotara_status: 'not_submitted' }).resendCard).toEqual({ disabled: false });
    expect(actions({ status: 'issued', jofotara: { status: 'not_submitted', unknown: true } }).resendCard).toBeNull();
    expect(actions({ status: 'issued' }, { problemPending: true }).resendCard).toEqual({ disabled: true });
  });

  it('tells an issued credit note without its original, unless the notes link it', () => {
    expect(actions({ type: 'credit_note', status: 'issued' }).unlinkedNotice).toEqual({ mayLink: true });
    expect(actions({ type: 'credit_note', status: 'issued', actions: [] }).unlinkedNotice).toEqual({ mayLink: false });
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
