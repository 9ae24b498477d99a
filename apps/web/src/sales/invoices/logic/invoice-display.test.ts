import { describe, expect, it } from 'vitest';
import { invoiceChips, invoiceDisplay, isUnnumberedDraft } from './invoice-display';
import { readInvoice } from '../api/invoice-record';

const TODAY = '2026-03-10';
const issued = { type: 'standard', status: 'issued', invoice_reference: 'INV-2026-0007', total: 100, paid_amount: 0 };

describe('invoiceDisplay', () => {
  it.each([
    // label, record, remaining, doc chip, pay chip
    [
      'paid 40 of 100 with 100 credited',
      { ...issued, status: 'credited', paid_amount: 40, credited_amount: 100 },
      0,
      'عليها إشعار دائن',
      null,
    ],
    [
      'credited with no credited amount counts the whole total',
      { ...issued, status: 'credited', paid_amount: 0 },
      0,
      'عليها إشعار دائن',
      null,
    ],
    ['due in 7 days', { ...issued, due_date: '2026-03-17' }, 100, 'معتمدة', 'تستحق بعد 7 أيام'],
    ['due in 8 days', { ...issued, due_date: '2026-03-18' }, 100, 'معتمدة', 'غير مدفوعة'],
    ['due in 8 days, partly paid', { ...issued, due_date: '2026-03-18', paid_amount: 10 }, 90, 'معتمدة', 'مدفوعة جزئياً'],
    ['due today', { ...issued, due_date: TODAY }, 100, 'معتمدة', 'تستحق اليوم'],
    ['due tomorrow', { ...issued, due_date: '2026-03-11' }, 100, 'معتمدة', 'تستحق غداً'],
    ['due in two days', { ...issued, due_date: '2026-03-12' }, 100, 'معتمدة', 'تستحق بعد يومين'],
    ['one day late', { ...issued, due_date: '2026-03-09' }, 100, 'معتمدة', 'متأخرة يوماً واحداً'],
    ['two days late', { ...issued, due_date: '2026-03-08' }, 100, 'معتمدة', 'متأخرة يومين'],
    ['five days late', { ...issued, due_date: '2026-03-05' }, 100, 'معتمدة', 'متأخرة 5 أيام'],
    ['thirty days late', { ...issued, due_date: '2026-02-08' }, 100, 'معتمدة', 'متأخرة 30 يوماً'],
    ['overdue by status without a due date', { ...issued, status: 'overdue' }, 100, 'معتمدة', 'متأخرة'],
    ['paid by status without a paid amount', { ...issued, status: 'paid', paid_amount: null }, 0, 'معتمدة', 'مدفوعة'],
    [
      'paid by a cheque not cleared',
      { ...issued, status: 'paid', paid_amount: 100, paid_by_cheque: true },
      0,
      'معتمدة',
      'مسددة بشيك — بانتظار الصرف',
    ],
    ['noise does not leave a fils', { ...issued, total: 0.3, paid_amount: 0.1 + 0.2 }, 0, 'معتمدة', 'مدفوعة'],
    ['cancelled', { ...issued, status: 'cancelled' }, null, 'ملغاة', null],
    ['unnumbered draft', { type: 'standard', status: 'draft', invoice_reference: 'DRAFT-5', total: 5 }, null, 'مسودة', null],
    [
      'numbered draft',
      { type: 'standard', status: 'draft', is_numbered_draft: true, invoice_reference: 'INV-2026-0009' },
      null,
      'مسودة مرقّمة',
      null,
    ],
    [
      'rejected draft with a reference',
      { status: 'draft', invoice_reference: 'INV-2026-0009', jofotara: { status: 'rejected' } },
      null,
      'مسودة مرقّمة',
      null,
    ],
    ['issued credit note', { ...issued, type: 'credit_note' }, null, 'معتمدة', null],
  ])('%s', (_label, record, remaining, doc, pay) => {
    const state = invoiceDisplay(record, TODAY);
    const chips = invoiceChips(state);
    expect(state.remaining).toBe(remaining);
    expect(chips.doc.text).toBe(doc);
    expect(chips.pay?.text ?? null).toBe(pay);
  });

  it.each([
    [{ ...issued, jofotara: { status: 'approved' } }, 'مفوترة', 'مفوترة إلكترونياً'],
    [{ ...issued, jofotara_status: 'submitted' }, 'مفوترة', 'مفوترة إلكترونياً'],
    [{ ...issued, jofotara_status: 'not_submitted' }, 'لم تُرسل', 'الفوترة: لم تُرسل'],
    [
      { status: 'draft', is_numbered_draft: true, invoice_reference: 'INV-1', jofotara_status: 'rejected' },
      'مرفوضة — أُعيدت مسودة',
      'مرفوضة — أُعيدت مسودة',
    ],
    [{ status: 'draft', jofotara_status: 'not_submitted' }, null, null],
  ])('e-invoicing chip of %j', (record, text, full) => {
    const chip = invoiceChips(invoiceDisplay(record, TODAY)).einv;
    expect(chip?.text ?? null).toBe(text);
    expect(chip?.full ?? null).toBe(full);
  });

  it.each([
    [{ status: 'issued', invoice_reference: 'INV-7' }, 'INV-7'],
    [{ status: 'draft', invoice_reference: 'DRAFT-x' }, 'مسودة'],
    [{ status: 'draft' }, 'مسودة'],
    [{ status: 'issued', invoice_number: 12 }, '#12'],
    [{ status: 'issued' }, '—'],
  ])('ref of %j is %s', (record, want) => {
    expect(invoiceDisplay(record, TODAY).ref).toBe(want);
  });

  it('reads the same from a list row and from the read record', () => {
    const row = { ...issued, due_date: '2026-03-12', customer: { id: 'c1', name: 'مؤسسة الأمل' }, pending_cheque_amount: 20 };
    const fromRow = invoiceDisplay(row, TODAY);
    expect(invoiceDisplay(readInvoice(row), TODAY)).toEqual(fromRow);
    expect(fromRow.party).toBe('مؤسسة الأمل');
    expect(fromRow.chequeNote).toBe(true);
  });
});

describe('bulk delete eligibility', () => {
  it.each([
    [{ status: 'draft' }, true],
    [{ status: 'draft', invoice_reference: '' }, true],
    [{ status: 'draft', invoice_reference: 'DRAFT-000123' }, true],
    [{ status: 'draft', invoice_reference: 'INV-2026-0004' }, false],
    [{ status: 'draft', is_numbered_draft: true }, false],
    [{ status: 'issued', invoice_reference: 'DRAFT-1' }, false],
    [{ status: 'cancelled' }, false],
  ])('%j may be deleted: %s', (row, want) => {
    expect(isUnnumberedDraft(row)).toBe(want);
  });
});
