// Outside text of every kind goes through every builder and body; the parsed
// output holds it as text only, never as markup, and keeps bidi controls
// inside an isolate.
import { describe, expect, it } from 'vitest';
import { htmlOf } from './html-of';
import { parseHtml, sampleContext, type SampleKind } from './testing';
import { invoiceDoc, quoteDoc, receiptDoc } from '@/lib/documents/sales-builders';
import { invoiceSourceOf, quoteSourceOf, receiptSourceOf } from '@/lib/documents/sales-source';

const HOSTILE: ReadonlyArray<[string, string]> = [
  ['script', '<script>alert(1)</script>'],
  ['attribute break-out', '"><img src=x onerror=alert(1)>'],
  ['javascript link', '<a href="javascript:alert(1)">x</a>'],
  ['bidi override', '\u202Eemag\u202C 12\u2069\u2067'],
  ['style break-out', '</style><style>body{display:none}</style>'],
];

function hostileRecord(kind: SampleKind, text: string): Record<string, unknown> {
  const customer = { name: text, address: text, phone: text, tax_number: text, country_code: text };
  const line = { description: text, description_ar: text, unit: text, quantity: 1, unit_price: 1, tax_rate: 0 };
  if (kind === 'invoice') {
    return {
      invoice_reference: text,
      issue_date: text,
      due_date: text,
      currency: text,
      notes: text,
      customer,
      lines: [line],
      qr_code_url: text,
    };
  }
  if (kind === 'quote') {
    return {
      quote_reference: text,
      issue_date: text,
      expiry_date: text,
      currency_symbol: text,
      notes: text,
      terms_conditions: text,
      customer,
      lines: [line],
    };
  }
  return {
    voucher_reference: text,
    payment_date: text,
    payment_method: text,
    reference_number: text,
    notes: text,
    customer,
    invoice: { invoice_reference: text },
  };
}

const ISOLATES = 'bdi, .num, .ref, .t-val, title';

function check(html: string, text: string): void {
  const doc = parseHtml(html);
  expect(doc.querySelectorAll('script')).toHaveLength(0);
  expect(doc.querySelectorAll('style')).toHaveLength(1);
  for (const el of doc.querySelectorAll('*')) {
    for (const attr of el.attributes) {
      expect(attr.name.startsWith('on'), `${el.tagName} ${attr.name}`).toBe(false);
      expect(attr.value.toLowerCase()).not.toContain('javascript:');
    }
  }
  expect([...doc.querySelectorAll('img')].every((img) => img.getAttribute('src')?.startsWith('data:image/'))).toBe(true);
  expect(doc.querySelectorAll('a')).toHaveLength(0);
  expect(doc.body.textContent).toContain(text);
  // Every text node carrying the hostile text sits inside an isolate.
  const walker = doc.createTreeWalker(doc.documentElement, 4);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!node.textContent?.includes(text)) continue;
    expect(node.parentElement?.closest(ISOLATES), node.parentElement?.outerHTML).not.toBeNull();
  }
}

describe.each(HOSTILE)('hostile text (%s)', (_name, text) => {
  const ctx = sampleContext(
    { footer_note: text, show_check_number: true, show_unit: true },
    {
      name: text,
      name_ar: text,
      address_ar: text,
      phone: text,
      tax_number: text,
      logo_url: `javascript:${text}`,
    },
  );
  it.each<[SampleKind, boolean]>([
    ['invoice', false],
    ['invoice', true],
    ['quote', false],
    ['quote', true],
    ['receipt', false],
    ['receipt', true],
  ])('through the %s builder (roll %s)', async (kind, thermal) => {
    const record = hostileRecord(kind, text);
    const doc =
      kind === 'invoice'
        ? await invoiceDoc(invoiceSourceOf(record), ctx, thermal)
        : kind === 'quote'
          ? await quoteDoc(quoteSourceOf(record), ctx, thermal)
          : await receiptDoc(receiptSourceOf(record), ctx, thermal);
    check(htmlOf(doc, 'http://ui.test'), text);
  });
});
