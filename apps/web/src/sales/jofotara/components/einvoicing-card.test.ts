import { describe, expect, it } from 'vitest';
import { invoiceDisplay } from '@/sales/invoices/logic/invoice-display';
import { readInvoice } from '@/sales/invoices/api/invoice-record';
import { einvoicingText } from './einvoicing-card';

const UNLINKED = 'شركتك غير مربوطة بنظام الفوترة الوطني (جوفوترة): ';

function textFor(record: Record<string, unknown>): string {
  const raw = { id: 'i', issue_date: '2026-03-01', total: 100, jofotara: { status: 'not_submitted' }, ...record };
  return einvoicingText(readInvoice(raw), invoiceDisplay(raw, '2026-03-02'), false);
}

describe('the e-invoicing card of a company without JoFotara', () => {
  it.each([
    [
      'an invoice that can be edited and credited',
      { type: 'standard', status: 'issued', actions: ['edit', 'credit'] },
      'تُسجَّل هذه الفاتورة محلياً في دفاترك ولا تُرسل لأي جهة. التعديل والإشعار الدائن متاحان لأنها لم تُعتمد ضريبياً.',
    ],
    [
      'an invoice whose credit note covers it: nothing offered',
      { type: 'standard', status: 'credited', credited_amount: 100, actions: [] },
      'تُسجَّل هذه الفاتورة محلياً في دفاترك ولا تُرسل لأي جهة.',
    ],
    [
      'an invoice partly credited: only the credit note',
      { type: 'standard', status: 'issued', credited_amount: 40, actions: ['credit'] },
      'تُسجَّل هذه الفاتورة محلياً في دفاترك ولا تُرسل لأي جهة. الإشعار الدائن متاح لأنها لم تُعتمد ضريبياً.',
    ],
    [
      'a credit note: masculine, and never a credit note of its own',
      { type: 'credit_note', status: 'issued', actions: [] },
      'يُسجَّل هذا الإشعار محلياً في دفاترك ولا يُرسل لأي جهة.',
    ],
    [
      'a credit note that can be edited',
      { type: 'credit_note', status: 'issued', actions: ['edit', 'credit'] },
      'يُسجَّل هذا الإشعار محلياً في دفاترك ولا يُرسل لأي جهة. التعديل متاح لأنه لم يُعتمد ضريبياً.',
    ],
    [
      'an invoice from a server that lists no actions: the flags alone offer nothing, as the page shows nothing',
      { type: 'standard', status: 'issued', can_edit: true, can_credit_note: true },
      'تُسجَّل هذه الفاتورة محلياً في دفاترك ولا تُرسل لأي جهة.',
    ],
  ])('%s', (_name, record, want) => {
    expect(textFor(record)).toBe(UNLINKED + want);
  });
});
