import { describe, expect, it } from 'vitest';
import { customerParty, displayName, supplierParty } from './parties';
import { mergePrintCompany, printContextOf, type CompanySource } from './print-context';
import { invoiceDoc, quoteDoc, receiptDoc } from './sales-builders';
import { invoiceSourceOf, quoteSourceOf, receiptSourceOf } from './sales-source';
import { DEFAULT_TEMPLATE, internalDocConfig, letterheadKeys, letterheadState, templateConfig } from './template-config';
import { SAMPLE_INVOICE, SAMPLE_PRINT_CONTEXT, SAMPLE_QUOTE, SAMPLE_RECEIPT } from './testing/sample-records';

describe('the three-source company merge', () => {
  const shell = { name: 'شركة النور', name_en: 'Alnoor', tax_number: 'S-TAX', logo_url: 'shell-logo' };
  const doc = { name: 'Doc Co', name_en: 'Doc EN', address: 'doc address', phone: 'doc phone', tax_number: 'D-TAX', logo_url: 'doc-logo' };
  it.each<[string, CompanySource | null, CompanySource | null, Record<string, unknown>]>([
    [
      'the print context wins',
      { id: 'c1', name: 'Ctx', name_ar: 'سياق', address: 'ctx address', tax_number: 'C-TAX', logo_url: 'ctx-logo', currency: 'JOD' },
      doc,
      {
        id: 'c1',
        name: 'Ctx',
        name_ar: 'سياق',
        address: 'ctx address',
        phone: 'doc phone',
        tax_number: 'C-TAX',
        logo_url: 'ctx-logo',
        currency: 'JOD',
      },
    ],
    [
      'then the English name, the shell name as Arabic, the document, the shell',
      {},
      doc,
      {
        id: null,
        name: 'Alnoor',
        name_ar: 'شركة النور',
        address: 'doc address',
        tax_number: 'D-TAX',
        logo_url: 'doc-logo',
        currency: null,
      },
    ],
    ['the shell alone', null, null, { name: 'Alnoor', name_ar: 'شركة النور', address: null, tax_number: 'S-TAX', logo_url: 'shell-logo' }],
  ])('%s', (_name, reply, document, want) => expect(mergePrintCompany(shell, reply, document)).toMatchObject(want));

  it('has no Arabic name when the English name is the shell name', () => {
    expect(mergePrintCompany({ name: 'Same', name_en: 'Same' }, null, null)).toMatchObject({ name: 'Same', name_ar: null });
  });

  it('counts blank text as missing', () => {
    expect(mergePrintCompany({ name: 'Shell' }, { name: '  ', tax_number: '' }, null)).toMatchObject({ name: 'Shell', tax_number: null });
  });
});

describe('templates', () => {
  it.each([
    ['a saved entry overlays the defaults', { invoice: { layout: 'modern' } }, { layout: 'modern', font_family: 'Cairo' }],
    ['a non-record entry counts as empty', { invoice: 'modern' }, { layout: 'classic' }],
    ['no settings at all', null, { ...DEFAULT_TEMPLATE }],
  ])('%s', (_name, settings, want) => expect(templateConfig(settings, 'invoice')).toMatchObject(want));

  it('derives the internal configuration from the receipt template without its letterhead', () => {
    const config = internalDocConfig({
      receipt: { letterhead: true, letterhead_top_mm: 40, language: 'en', layout: 'minimal', show_signatures: false },
    });
    expect(config).toMatchObject({ layout: 'minimal', language: 'ar', paper_size: 'a4', show_signatures: true, show_tax_number: true });
    expect('letterhead' in config || 'letterhead_top_mm' in config).toBe(false);
  });

  it('gives only the letterhead keys a template carries', () => {
    expect(letterheadKeys({ ...DEFAULT_TEMPLATE, letterhead: true, letterhead_bottom_mm: 10 })).toEqual({
      letterhead: true,
      letterhead_bottom_mm: 10,
    });
  });

  it.each<[string, Record<string, unknown>, string, ReturnType<typeof letterheadState>]>([
    ['on', { letterhead: true, letterhead_top_mm: 63.26 }, 'statement', { on: true, topMm: 63.3, bottomMm: 22 }],
    ['not on the roll', { letterhead: true, paper_size: 'thermal80' }, 'invoice', { on: false, topMm: 63, bottomMm: 22 }],
    ['not on a purchase invoice', { letterhead: true }, 'purchase_invoice', { on: false, topMm: 63, bottomMm: 22 }],
    ['clamped', { letterhead: true, letterhead_top_mm: 500, letterhead_bottom_mm: -1 }, 'quote', { on: true, topMm: 120, bottomMm: 0 }],
  ])('letterhead %s', (_name, config, kind, want) => {
    expect(letterheadState({ ...DEFAULT_TEMPLATE, ...config }, kind as 'invoice')).toEqual(want);
  });
});

describe('parties', () => {
  it.each<[string, Record<string, unknown> | null, string | null]>([
    ['a Jordanian number gets its dial code', { name: 'A', phone: '0791234567', country_code: 'jo' }, '+962 0791234567'],
    ['an international number keeps its own', { name: 'A', phone: '+966 555', country_code: 'JO' }, '+966 555'],
    ['an unknown country leaves the number as stored', { name: 'A', phone: '0791234567', country_code: 'XX' }, '0791234567'],
    ['no phone', { name: 'A' }, null],
  ])('%s', (_name, customer, phone) => expect(customerParty(customer)?.phone ?? null).toBe(phone));

  it.each([null, {}, { name: 'زبون نقدي' }, { name: '  ' }])('%j is the cash customer', (customer) => {
    expect(customerParty(customer)).toBeNull();
  });

  it('keeps the supplier names the other way round and the address in both slots', () => {
    const party = supplierParty({ name: 'المورد', name_ar: 'The Supplier', address: 'عمان' });
    expect([displayName(party, 'ar'), displayName(party, 'en'), party?.address_ar]).toEqual(['المورد', 'The Supplier', 'عمان']);
  });
});

describe('sales builders', () => {
  const ctx = (settings: Record<string, unknown> = {}) =>
    printContextOf({ ...SAMPLE_PRINT_CONTEXT, print_settings: settings }, { name: 'Alnoor' });

  it.each<[string, boolean | undefined, Record<string, unknown>, unknown, unknown]>([
    ['an invoice without the flag prints A4 even on a roll template', undefined, { invoice: { paper_size: 'thermal80' } }, 'a4', 'classic'],
    [
      'a roll invoice takes the cashier template',
      true,
      { invoice: { layout: 'modern' }, pos_receipt: { layout: 'minimal' } },
      'thermal80',
      'minimal',
    ],
    [
      'a roll invoice keeps its own roll template',
      true,
      { invoice: { layout: 'modern', paper_size: 'thermal80' }, pos_receipt: { layout: 'minimal' } },
      'thermal80',
      'modern',
    ],
  ])('%s', async (_name, thermal, settings, paper, layout) => {
    const doc = await invoiceDoc(invoiceSourceOf(SAMPLE_INVOICE), ctx(settings), thermal);
    expect([doc.config.paper_size, doc.config.layout]).toEqual([paper, layout]);
  });

  it.each<[boolean | undefined, unknown]>([
    [undefined, 'thermal80'],
    [false, 'a4'],
    [true, 'thermal80'],
  ])('a quote with the flag %j on a roll template prints %j', async (thermal, paper) => {
    const doc = await quoteDoc(quoteSourceOf(SAMPLE_QUOTE), ctx({ quote: { paper_size: 'thermal80' } }), thermal);
    expect(doc.config.paper_size).toBe(paper);
  });

  it('fills the invoice data, with the line discounts only when there is one', async () => {
    const doc = await invoiceDoc(invoiceSourceOf(SAMPLE_INVOICE), ctx());
    expect(doc.data).toMatchObject({ reference: 'INV-2026-001042', currency: 'JOD', discount_amount: 5, is_credit_note: false });
    expect(doc.data.items[0]).toMatchObject({
      description: 'Laptop stand, aluminium',
      description_ar: 'حامل حاسوب محمول ألمنيوم',
      discount_amount: 5,
      tax_amount: 7.2,
      unit: 'قطعة',
    });
    expect(doc.data.qr_code_base64).toMatch(/^[A-Za-z0-9+/]+=*$/);

    const plain = await invoiceDoc(
      invoiceSourceOf({
        ...SAMPLE_INVOICE,
        invoice_reference: null,
        lines: [{ description: 'x', quantity: 1, unit_price: 1, discount_amount: -3 }],
      }),
      ctx(),
    );
    expect(plain.data.reference).toBe('#1042');
    expect('discount_amount' in plain.data).toBe(false);
    expect('discount_amount' in (plain.data.items[0] ?? {})).toBe(false);
  });

  it.each<[string, Record<string, unknown>, Record<string, unknown>, Record<string, unknown>]>([
    ['a cheque number', { show_check_number: true }, {}, { check_number: '004512', reference_number: null }],
    ['a transfer reference', { show_check_number: true }, { payment_method: 'cliq' }, { check_number: null, reference_number: '004512' }],
    ['neither without the switch', {}, {}, { check_number: null, reference_number: null }],
    ['the voucher number as reference', {}, { voucher_reference: null, display_ref: null, voucher_number: 311 }, { reference: 'REC-311' }],
  ])('a receipt: %s', async (_name, receipt, record, want) => {
    const doc = await receiptDoc(receiptSourceOf({ ...SAMPLE_RECEIPT, ...record }), ctx({ receipt }));
    expect(doc.data).toMatchObject(want);
  });

  it('leaves out a logo it cannot fetch and never fetches with show_logo off', async () => {
    const calls: string[] = [];
    const logoFetch = (async (url: string) => {
      calls.push(url);
      return new Response('<html>', { headers: { 'content-type': 'text/html' } });
    }) as unknown as typeof fetch;
    const company = { ...SAMPLE_PRINT_CONTEXT.company, logo_url: '/v1/public/logo/5b0e7c1e-8a51-4f0c-9a3e-2d6f1b7c9e40' };
    const withLogo = printContextOf({ company, print_settings: {} }, null);
    expect(
      (await invoiceDoc(invoiceSourceOf(SAMPLE_INVOICE), withLogo, false, { logo: { fetch: logoFetch } })).data.company.logo_url,
    ).toBeNull();
    expect(calls.length).toBeGreaterThan(0);
    calls.length = 0;
    const off = printContextOf({ company, print_settings: { invoice: { show_logo: false } } }, null);
    await invoiceDoc(invoiceSourceOf(SAMPLE_INVOICE), off, false, { logo: { fetch: logoFetch } });
    expect(calls).toEqual([]);
  });
});
