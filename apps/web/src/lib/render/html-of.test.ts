import { describe, expect, it } from 'vitest';
import type { TemplateConfig } from '@/lib/documents/template-config';
import { DEFAULT_TEMPLATE } from '@/lib/documents/template-config';
import { esc, safeFileName } from './esc';
import { htmlOf } from './html-of';
import { sanitizeTemplateConfig } from './sanitize';
import { parseHtml, sampleDoc } from './testing';

const ORIGIN = 'http://ui.test';

async function html(kind: 'invoice' | 'quote' | 'receipt', template = {}, record = {}, thermal = false): Promise<string> {
  return htmlOf(await sampleDoc(kind, template, record, thermal), ORIGIN);
}

function styleOf(text: string): string {
  return [...parseHtml(text).querySelectorAll('style')].map((s) => s.textContent).join('\n');
}

describe('configuration sanitising, as the printed text shows it', () => {
  it.each<[string, Record<string, unknown>, (css: string, doc: Document) => void]>([
    [
      'a "fancy" layout renders as classic',
      { layout: 'fancy' },
      (css) => expect(css).toContain('.hdr{padding:24px;border-radius:12px;background:#18181b'),
    ],
    [
      'a colour carrying a second declaration falls back',
      { primary_color: 'red;background:url(x)' },
      (css) => {
        expect(css).not.toContain('url(x)');
        expect(css).toContain('background:#18181b');
      },
    ],
    ['a short hex colour is kept', { primary_color: '#abc' }, (css) => expect(css).toContain('background:#abc;')],
    ['an rgb() colour is kept', { primary_color: 'rgb(1, 2, 3)' }, (css) => expect(css).toContain('background:rgb(1, 2, 3);')],
    [
      'an unknown font becomes Cairo',
      { font_family: 'Comic Sans' },
      (css) => {
        expect(css).toContain("font-family:'Cairo',Arial");
        expect(css).not.toContain('Comic');
      },
    ],
    [
      'language "fr" becomes Arabic',
      { language: 'fr' },
      (_css, doc) => {
        expect(doc.documentElement.getAttribute('dir')).toBe('rtl');
        expect(doc.documentElement.lang).toBe('ar');
      },
    ],
  ])('%s', async (_name, template, check) => {
    const text = await html('invoice', template);
    check(styleOf(text), parseHtml(text));
  });

  it.each([
    ['#abc', '#abc'],
    ['  #a1b2c3d4 ', '#a1b2c3d4'],
    ['rebeccapurple', 'rebeccapurple'],
    ['HSLA(10, 20%, 30%, .5)', 'HSLA(10, 20%, 30%, .5)'],
    ['red;background:url(x)', '#18181b'],
    ['#abcdefabc', '#18181b'],
    ['rgb(1,2,3);x', '#18181b'],
    ['url(javascript:x)', '#18181b'],
    [`rgb(${'1,'.repeat(40)}1)`, '#18181b'],
    [42, '#18181b'],
  ])('primary colour %j is %j', (value, want) => {
    expect(sanitizeTemplateConfig({ ...DEFAULT_TEMPLATE, primary_color: value } as TemplateConfig, 'invoice').primary_color).toBe(want);
  });

  it.each<[string, 'purchase_invoice' | 'invoice', unknown]>([
    ['a purchase invoice loses its letterhead', 'purchase_invoice', false],
    ['an invoice keeps it', 'invoice', true],
  ])('%s', (_name, kind, want) => {
    expect(sanitizeTemplateConfig({ ...DEFAULT_TEMPLATE, letterhead: true } as TemplateConfig, kind).letterhead).toBe(want);
  });
});

describe('esc and safeFileName', () => {
  it.each([
    [`<a href="x">'&'</a>`, '&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;'],
    [null, ''],
    [undefined, ''],
    [12.5, '12.5'],
  ])('esc(%j) is %j', (value, want) => expect(esc(value)).toBe(want));

  it.each([
    ['فاتورة INV/2026:01', 'فاتورة INV-2026-01'],
    ['a\\/:*?"<>|b', 'a-b'],
    ['  كشف حساب <شركة>  ', 'كشف حساب -شركة-'],
    ['plain', 'plain'],
  ])('safeFileName(%j) is %j', (value, want) => expect(safeFileName(value)).toBe(want));
});

function itemsTable(text: string) {
  const doc = parseHtml(text);
  const head = [...doc.querySelectorAll('table.items thead th')].map((th) => th.textContent);
  const rows = [...doc.querySelectorAll('table.items tbody tr')].map((tr) => [...tr.children].map((td) => td.textContent));
  const totals = [...doc.querySelectorAll('.tot-box .t-row')].map((r) => [
    r.querySelector('.t-lbl')?.textContent,
    r.querySelector('.t-val')?.textContent,
  ]);
  return { head, rows, totals };
}

const NO_DISCOUNT_LINES = [
  { description_ar: 'أ', quantity: 2, unit_price: 10, tax_rate: 16, discount_amount: 0 },
  { description_ar: 'ب', quantity: 1, unit_price: 5, tax_rate: 0 },
];

describe('the sales items table and totals', () => {
  it('has no discount column and one taxable row when no line has a discount', async () => {
    const t = itemsTable(await html('invoice', {}, { lines: NO_DISCOUNT_LINES, subtotal: 25, tax_amount: 3.2, total: 28.2 }));
    expect(t.head).toEqual(['التفاصيل / الوصف', 'الكمية', 'سعر الوحدة', 'نسبة الضريبة', 'المجموع']);
    expect(t.rows[0]).toEqual(['أ', '2', '10.000', '16%', '23.200 JOD']);
    expect(t.totals).toEqual([
      ['الإجمالي الخاضع للضريبة', '25.000 JOD'],
      ['مجموع ضريبة المبيعات', '3.200 JOD'],
      ['المجموع الكلي للطلب', '28.200 JOD'],
    ]);
  });

  it('adds the column to every line and the three-row form for one discounted line', async () => {
    const lines = [{ ...NO_DISCOUNT_LINES[0], discount_amount: 2, tax_amount: 2.88 }, NO_DISCOUNT_LINES[1]];
    const t = itemsTable(await html('invoice', {}, { lines, subtotal: 23, tax_amount: 2.88, total: 25.88 }));
    expect(t.head).toContain('الخصم');
    expect(t.rows.map((r) => r[4])).toEqual(['\u22122.000', '—']);
    // net 18 + stored tax 2.88
    expect(t.rows[0]?.[5]).toBe('20.880 JOD');
    expect(t.totals).toEqual([
      ['الإجمالي قبل الخصم', '25.000 JOD'],
      ['الخصم', '\u22122.000 JOD'],
      ['الصافي قبل الضريبة', '23.000 JOD'],
      ['مجموع ضريبة المبيعات', '2.880 JOD'],
      ['المجموع الكلي للطلب', '25.880 JOD'],
    ]);
  });

  it.each<[string, Record<string, unknown>[], string[]]>([
    // [desc, qty, before tax, rate, tax value, after tax, total]
    [
      'no discount',
      [{ description_ar: 'أ', quantity: 3, unit_price: 10, tax_rate: 16 }],
      ['أ', '3', '10.000', '16%', '4.800', '11.600', '34.800 JOD'],
    ],
    [
      'a zero quantity',
      [{ description_ar: 'أ', quantity: 0, unit_price: 10, tax_rate: 16 }],
      ['أ', '0', '10.000', '16%', '0.000', '11.600', '0.000 JOD'],
    ],
    [
      'a discounted line',
      [{ description_ar: 'أ', quantity: 4, unit_price: 2.5, tax_rate: 10, discount_amount: 1, tax_amount: 0.9 }],
      ['أ', '4', '2.500', '10%', '0.900', '2.475', '\u22121.000', '9.900 JOD'],
    ],
  ])('the tax breakdown prints the unit price after tax (%s)', async (_name, lines, want) => {
    const t = itemsTable(await html('invoice', { show_tax_breakdown: true }, { lines }));
    expect(t.rows[0]).toEqual(want);
  });

  it('prints the unit after the quantity only when show_unit is exactly true', async () => {
    const lines = [{ description_ar: 'أ', quantity: 2, unit_price: 1, tax_rate: 0, unit: 'كرتونة' }];
    expect(itemsTable(await html('invoice', { show_unit: true }, { lines })).rows[0]?.[1]).toBe('2 كرتونة');
    expect(itemsTable(await html('invoice', { show_unit: 'yes' }, { lines })).rows[0]?.[1]).toBe('2');
  });
});

describe('the e-invoice notice and the "powered" line', () => {
  it.each<[string, Record<string, unknown>, string | null, boolean]>([
    ['an invoice with a QR', {}, 'هذه الفاتورة مصدرة إلكترونياً', false],
    ['a credit note with a QR', { type: 'credit_note' }, 'هذا الإشعار مصدر إلكترونياً', false],
    ['an invoice without a QR', { qr_code_url: null }, null, true],
  ])('%s', async (_name, record, notice, pushed) => {
    const doc = parseHtml(await html('invoice', {}, record));
    const footer = doc.querySelector('.jofotara-footer');
    if (notice) expect(footer?.textContent).toContain(notice);
    else expect(footer).toBeNull();
    expect(doc.querySelector('.hdr img.qr') !== null).toBe(notice !== null);
    expect(doc.querySelector('.powered')?.getAttribute('style') === 'margin-top:auto;padding-top:20px;').toBe(pushed);
  });

  it('a quote has neither QR nor notice even when its record carries a QR text', async () => {
    const doc = parseHtml(await html('quote', {}, { qr_code_url: 'abc' }));
    expect(doc.querySelector('.qr, .jofotara-footer')).toBeNull();
  });
});

describe('the invoice a credit note credits', () => {
  it.each<[string, Record<string, unknown>, boolean, string | null]>([
    ['A4', { type: 'credit_note', original_invoice_reference: 'INV-2026-0008' }, false, 'INV-2026-0008'],
    ['roll', { type: 'credit_note', original_invoice_reference: 'INV-2026-0008' }, true, 'INV-2026-0008'],
    ['from the nested record', { type: 'credit_note', original_invoice: { invoice_reference: 'INV-2026-0007' } }, false, 'INV-2026-0007'],
    ['not on an invoice', { type: 'standard', original_invoice_reference: 'INV-2026-0008' }, false, null],
    ['not when the note has none', { type: 'credit_note' }, false, null],
  ])('%s', async (_name, record, thermal, want) => {
    const text = parseHtml(await html('invoice', {}, record, thermal)).body.textContent ?? '';
    if (want === null) expect(text).not.toContain('الفاتورة المرتبطة');
    else expect(text.replace(/[\u2066-\u2069]/g, '')).toMatch(new RegExp(`الفاتورة المرتبطة:?\\s*${want}`));
  });
});

describe('letterhead paper', () => {
  it.each<[string, Record<string, unknown>, string | null]>([
    ['default bands', { letterhead: true }, '@page{size:A4;margin:63mm 15mm 22mm 15mm;'],
    [
      'bands clamped and rounded',
      { letterhead: true, letterhead_top_mm: 150, letterhead_bottom_mm: 22.26 },
      '@page{size:A4;margin:120mm 15mm 22.3mm 15mm;',
    ],
    ['a negative band', { letterhead: true, letterhead_top_mm: -4, letterhead_bottom_mm: 'x' }, '@page{size:A4;margin:0mm 15mm 22mm 15mm;'],
    ['not exactly true', { letterhead: 'true' }, null],
  ])('%s', async (_name, template, rule) => {
    const text = await html('invoice', template);
    const css = styleOf(text);
    const doc = parseHtml(text);
    if (rule) {
      expect(css).toContain(rule);
      // The paper carries the company's name, so only its tax number line remains, and no footers.
      expect(doc.querySelector('.co-name, .footer-bar, .powered')).toBeNull();
      expect(doc.querySelector('.co .co-d')?.textContent).toContain('40012345');
    } else {
      expect(css).not.toContain('@bottom-center');
    }
  });

  it('has no effect on the roll', async () => {
    const text = await html('invoice', { letterhead: true, footer_note: 'x' }, {}, true);
    expect(text).not.toContain('@bottom-center');
    expect(parseHtml(text).querySelector('.title')?.textContent).toBe('شركة النور للتجارة');
  });

  it('draws the guide bands in the preview only', async () => {
    const doc = await sampleDoc('invoice', { letterhead: true, letterhead_top_mm: 40, letterhead_bottom_mm: 6 });
    const withGuides = parseHtml(htmlOf(doc, ORIGIN, true));
    expect(withGuides.querySelector('.lh-top')?.textContent).toBe('رأس الورق المطبوع — 40 مم');
    expect(withGuides.querySelector('.lh-bottom')?.textContent).toBe('');
    expect(parseHtml(htmlOf(doc, ORIGIN)).querySelector('.lh-guide')).toBeNull();
  });
});

describe('the receipt', () => {
  it.each<[string, Record<string, unknown>, Record<string, unknown>, string[][]]>([
    [
      'a cheque with the reference printed',
      { show_check_number: true },
      {},
      [
        ['طريقة الدفع', 'شيك'],
        ['رقم الشيك', '004512'],
        ['الفاتورة المرتبطة', 'INV-2026-001042'],
        ['المبلغ المستلم', '156.580 JOD'],
      ],
    ],
    [
      'a transfer without show_check_number',
      {},
      { payment_method: 'bank_transfer' },
      [
        ['طريقة الدفع', 'تحويل بنكي'],
        ['الفاتورة المرتبطة', 'INV-2026-001042'],
        ['المبلغ المستلم', '156.580 JOD'],
      ],
    ],
    [
      'a card payment',
      { show_check_number: true },
      { payment_method: 'card', invoice: null },
      [
        ['طريقة الدفع', 'بطاقة ائتمان'],
        ['رقم المرجع', '004512'],
        ['المبلغ المستلم', '156.580 JOD'],
      ],
    ],
  ])('%s', async (_name, template, record, want) => {
    const t = itemsTable(await html('receipt', template, record));
    expect(t.totals).toEqual(want);
  });
});
