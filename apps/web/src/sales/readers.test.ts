// The readers of the back end's answers: each field the pages use, read from
// the documented shapes (and the spellings the records may carry).
import { describe, expect, it } from 'vitest';
import { readInvoiceFormSeed } from './form/api/invoice-form-seed';
import { readCustomerFigures } from './form/api/customer-figures';
import { readInvoice } from './invoices/api/invoice-record';
import { readInvoiceSummary } from './invoices/logic/list-filters';
import { readLegacyAnswer } from './jofotara/api/legacy-credit-note-api';
import { readPublicDocument } from './public/api/public-document';
import { readQuote } from './quotes/api/quote-record';
import { invoiceDoc, quoteDoc } from '@/lib/documents/sales-builders';
import { invoiceSourceOf, quoteSourceOf } from '@/lib/documents/sales-source';
import { SAMPLE_INVOICE, SAMPLE_PRINT_CONTEXT, SAMPLE_QUOTE } from '@/lib/documents/testing/sample-records';
import { printContextOf } from '@/lib/documents/print-context';

describe('answer readers', () => {
  it('reads the invoice form seed', () => {
    const seed = readInvoiceFormSeed({
      company: { company_incomplete: true, use_warehouse_in_sales: true, jofotara_linked: false, country_code: 'JO' },
      numbering: { invoice: { preview: 'INV-2026-0042' }, credit_note: { preview: 'CN-2026-0007' } },
      default_terms: { footer_note: 'شكراً لتعاملكم' },
      print: { show_unit: true },
      tax_settings: { is_sales_tax_registered: true, default_tax_rate: 16 },
      period_lock: { closed_through: '2025-12-31' },
      products: [{ id: 'p1', name_ar: 'أرز', price: 3.335, tax_rate: 16 }, { name: 'no id' }],
    });
    expect(seed).toMatchObject({
      companyIncomplete: true,
      useWarehouseInSales: true,
      jofotaraLinked: false,
      previews: { invoice: 'INV-2026-0042', credit_note: 'CN-2026-0007', quote: null },
      footerNote: 'شكراً لتعاملكم',
      showUnit: true,
      tax: { registered: true, defaultTax: 16 },
      closedThrough: '2025-12-31',
      country: 'JO',
    });
    expect(seed.products.map((p) => p.id)).toEqual(['p1']);
    expect(readInvoiceFormSeed({ period_lock: { closed_through: null } }).closedThrough).toBeNull();
    expect(readInvoiceFormSeed({}).closedThrough).toBeUndefined();
    expect(readInvoiceFormSeed({}).jofotaraLinked).toBeNull();
  });

  it('reads an invoice record with its lines, discount and e-invoicing state', () => {
    const r = readInvoice({
      id: 7,
      type: 'debit_note',
      status: 'issued',
      invoice_reference: 'INV-1',
      customer: { id: 'c1', name_ar: 'الأمل' },
      payment_type: 'bank',
      cash_account_id: 'b1',
      invoice_discount_type: 'amount',
      invoice_discount_value: '2.5',
      jofotara_status: 'approved',
      lines: [
        {
          id: 'l1',
          product: { id: 'p1' },
          description: 'x',
          quantity: '2',
          unit_price: 5,
          discount: { type: 'percent', value: 10 },
          discount_amount: 1,
          unit_display: 'كغم',
        },
      ],
    });
    expect(r).toMatchObject({
      id: '7',
      type: 'debit_note',
      customer: { id: 'c1', name: 'الأمل' },
      payment_type: 'bank',
      invoice_discount: { type: 'amount', value: 2.5 },
    });
    expect(r.jofotara.status).toBe('approved');
    expect(r.lines[0]).toMatchObject({
      product_id: 'p1',
      quantity: 2,
      discount_type: 'percent',
      discount_value: 10,
      discount_amount: 1,
      unit: 'كغم',
    });
  });

  it('reads the list summary, the customer figures, the legacy answer and the public document', () => {
    expect(
      readInvoiceSummary({
        remaining: 10,
        overdue_amount: 2,
        overdue_count: 1,
        cheques_pending_amount: 0,
        needs_fix_count: 3,
        totals: { total: 50 },
      }),
    ).toMatchObject({
      remaining: 10,
      overdueCount: 1,
      needsFix: 3,
      totals: { total: 50, subtotal: null },
    });
    expect(readCustomerFigures({ balance: 5, credit_limit: 100, overdue: 2, payment_terms: 14 })).toEqual({
      balance: 5,
      credit_limit: 100,
      overdue_amount: 2,
      payment_terms: 14,
    });
    expect(readLegacyAnswer({ id: 'cn', reference: 'CN-X', jofotara_status: 'approved', replayed: true, qr_code_url: 'q' })).toEqual({
      id: 'cn',
      reference: 'CN-X',
      jofotaraStatus: 'approved',
      replayed: true,
      qr: 'q',
    });
    const pub = readPublicDocument({ document: { lines: [{ description: 'x' }] }, company: { name: 'A' } });
    expect(pub.items).toHaveLength(1);
    expect(pub.customer).toBeNull();
  });

  it('prints the record the page reads exactly as its printed fields alone', async () => {
    const ctx = printContextOf(SAMPLE_PRINT_CONTEXT, { name: 'Alnoor' });
    const credit = {
      ...SAMPLE_INVOICE,
      type: 'credit_note',
      qr_code_url: null,
      jofotara_qr: 'Q',
      customer_detail: { address: 'إربد' },
      original_invoice: { invoice_reference: 'INV-0' },
    };
    for (const raw of [
      SAMPLE_INVOICE,
      credit,
      { ...SAMPLE_INVOICE, lines: [{ product: { name: 'أرز' }, quantity: '2', unit_price: '1.5' }] },
    ]) {
      expect(await invoiceDoc(readInvoice(raw), ctx, true)).toEqual(await invoiceDoc(invoiceSourceOf(raw), ctx, true));
    }
    expect(await quoteDoc(readQuote(SAMPLE_QUOTE), ctx)).toEqual(await quoteDoc(quoteSourceOf(SAMPLE_QUOTE), ctx));
    const pub = readPublicDocument(
      { document: { ...SAMPLE_INVOICE, customer: { name: 'x' } }, customer: { name: 'مؤسسة' }, items: SAMPLE_INVOICE.lines, company: {} },
      'invoice',
    );
    expect(pub.printed.kind).toBe('invoice');
    expect(pub.printed.record.bill_to).toEqual({ name: 'مؤسسة' });
    expect(pub.printed.record.lines).toHaveLength(3);
  });

  it('reads a quote with its converted invoice and its reference', () => {
    expect(
      readQuote({ id: 3, status: 'weird', quote_number: 9, converted_invoice: { id: 'i1', invoice_reference: 'INV-9' } }),
    ).toMatchObject({
      id: '3',
      status: 'draft',
      reference: '#9',
      converted: { id: 'i1', reference: 'INV-9' },
      customer_name: null,
    });
    expect(readQuote({ status: 'sent', customer: { name: 'الأمل' } })).toMatchObject({
      converted: null,
      customer_name: 'الأمل',
      status: 'sent',
    });
  });

  it.each<[unknown, string[] | null]>([
    [
      ['edit', 'send', 'delete'],
      ['edit', 'send', 'delete'],
    ],
    [
      ['accept', 'reject'],
      ['accept', 'reject'],
    ],
    [
      ['reopen', 'convert'],
      ['reopen', 'convert'],
    ],
    [[], []],
    // Names this UI does not know, an invoice's among them, and non-texts are dropped.
    [['convert', 'cancel', 'issue', 7, null, { name: 'edit' }], ['convert']],
    [undefined, null],
    [null, null],
    ['edit', null],
    [{ edit: true }, null],
  ])('reads the quote actions %j as %j', (actions, want) => {
    const got = readQuote({ id: 'q', status: 'draft', actions }).actions;
    expect(got === null ? null : [...got]).toEqual(want);
  });

  it('reads the related documents, the history and the journal, whether entries carry their lines or not', () => {
    const r = readInvoice({
      related: [{ id: 5, document_type: 'receipt', voucher_reference: 'REC-1', payment_date: '2026-01-02', amount: '3.5' }, 'x'],
      events: [
        {
          type: 'issued',
          label_ar: '',
          label: 'ignored',
          description: 'صدرت',
          reason: 'صدرت',
          created_at: '2026-01-01T10:00:00Z',
          actor: 'سارة',
        },
      ],
      journal: [
        { lines: [{ account: { code: '1100', name: 'الصندوق' }, debit: '10' }] },
        { account_code: '4100', account_name: 'المبيعات', credit: 10 },
      ],
      customer_id: 'c9',
    });
    expect(r.related).toEqual([{ id: '5', kind: 'receipt', label_ar: null, reference: 'REC-1', date: '2026-01-02', amount: 3.5 }]);
    // A blank own label is no label: the kind's label is used, not the other spelling.
    expect(r.events[0]).toMatchObject({ kind: 'issued', label: null, text: 'صدرت', note: 'صدرت', at: '2026-01-01T10:00:00Z', by: 'سارة' });
    expect(r.journal).toEqual([
      { account_code: '1100', account_name: 'الصندوق', debit: 10, credit: 0 },
      { account_code: '4100', account_name: 'المبيعات', debit: 0, credit: 10 },
    ]);
    expect(r.customer_id).toBe('c9');
  });

  it("reads the public document's reference, QR and company card", () => {
    const pub = readPublicDocument(
      {
        document: { invoice_number: 12, qr_code_url: ' Q ', type: 'credit_note' },
        company: { name: 'A', name_ar: ' ', phone: '+962 (6) 555', country: 'JO', whatsapp: null },
      },
      'invoice',
    );
    expect([pub.reference, pub.qr_text, pub.printed.kind === 'invoice' && pub.printed.record.type]).toEqual(['#12', 'Q', 'credit_note']);
    expect(pub.card).toMatchObject({ name: 'A', phone: '9626555', whatsapp: '9626555', country: 'JO', email: null });
    expect(readPublicDocument({ document: { quote_reference: 'QT-1', qr_code_url: 'Q' } }, 'quote')).toMatchObject({
      reference: 'QT-1',
      qr_text: null,
    });
  });
});
