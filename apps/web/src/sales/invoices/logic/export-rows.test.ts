import { expect, it } from 'vitest';
import { INVOICE_EXPORT_COLUMNS, invoiceExportRow } from './export-rows';

it('exports the columns of the list, a draft as "مسودة" and its number', () => {
  expect(INVOICE_EXPORT_COLUMNS).toEqual([
    'الرقم',
    'النوع',
    'التاريخ',
    'الاستحقاق',
    'العميل',
    'الحالة',
    'قبل الضريبة',
    'الضريبة',
    'الإجمالي',
    'المدفوع',
  ]);
  expect(
    invoiceExportRow({
      type: 'credit_note',
      status: 'issued',
      invoice_reference: 'CN-1',
      issue_date: '2026-03-01',
      customer_name: 'الأمل',
      subtotal: 10,
      tax_amount: 1.6,
      total: 11.6,
      paid_amount: 0,
    }),
  ).toEqual(['CN-1', 'إشعار دائن', '2026-03-01', null, 'الأمل', 'صادرة', 10, 1.6, 11.6, 0]);
  expect(invoiceExportRow({ type: 'standard', status: 'draft', invoice_reference: 'DRAFT-4', invoice_number: 12 })[0]).toBe('مسودة 12');
  expect(invoiceExportRow({ status: 'draft' })[4]).toBe('عميل نقدي');
});
