import { describe, expect, it } from 'vitest';
import { legacyBody, legacyProblem, legacyTotal, type LegacyForm } from './legacy-credit-note';
import { linkDirty, linkFormOf, linkSaveBody, linkStatusText, needsNewSecret, readLinkState, secretPlaceholder } from './link-settings';

const UUID = '3f2c1a9e-8b7d-4c6e-9f1a-2b3c4d5e6f70';
const legacy = (more: Partial<LegacyForm> = {}): LegacyForm => ({
  kind: 'invoice',
  originalRef: 'INV-OLD-17',
  originalUuid: UUID,
  originalTotal: '',
  date: '2026-03-10',
  refMode: 'auto',
  manualRef: '',
  customerMode: 'free',
  customer: null,
  customerName: 'مؤسسة الأمل',
  customerTax: '',
  lines: [{ key: 'a', description: 'مرتجع', quantity: 2, price: 5, rate: 16 }],
  noPost: false,
  noPostReason: '',
  ...more,
});

describe('legacy credit note', () => {
  it.each([
    [legacy({ originalRef: 'INV OLD 17' }), 'أدخل رقم الفاتورة الأصلية كما ظهر في الفوترة الوطنية تماماً (بدون مسافات).'],
    [
      legacy({ originalUuid: '00000000-0000-0000-0000-000000000000' }),
      'أدخل معرّف الفاتورة الأصلية (UUID) كما ظهر في الفوترة الوطنية — 36 خانة بالشكل xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx.',
    ],
    [
      legacy({ originalUuid: UUID.slice(1) }),
      'أدخل معرّف الفاتورة الأصلية (UUID) كما ظهر في الفوترة الوطنية — 36 خانة بالشكل xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx.',
    ],
    [
      legacy({ originalRef: '', originalUuid: '', refMode: 'manual', customerName: '', lines: [], noPost: true, noPostReason: 'قديم' }),
      'أكمل: رقم الفاتورة الأصلية، معرّف الفاتورة الأصلية (UUID)، رقم الإشعار، العميل، بند واحد على الأقل، سبب عدم التسجيل في القيود (5 أحرف على الأقل)',
    ],
    [legacy({ lines: [{ key: 'a', description: 'x', quantity: 0, price: 5, rate: 16 }] }), 'أكمل: بند واحد على الأقل'],
    [legacy(), null],
  ])('%#', (form, want) => {
    expect(legacyProblem(form)).toBe(want);
  });

  it('sends the trimmed, lower-cased original, the auto reference and only complete lines', () => {
    const form = legacy({
      originalRef: ' INV-OLD-17 ',
      originalUuid: ` ${UUID.toUpperCase()} `,
      originalTotal: 58,
      noPost: true,
      noPostReason: ' ليست في دفاترنا ',
      customerTax: '123456',
      lines: [
        { key: 'a', description: ' مرتجع ', quantity: 2, price: 5, rate: 16 },
        { key: 'b', description: '', quantity: 1, price: 1, rate: 0 },
      ],
    });
    expect(legacyBody(form, 'req-1')).toEqual({
      client_request_id: 'req-1',
      original_invoice_reference: 'INV-OLD-17',
      original_invoice_uuid: UUID,
      original_invoice_total: 58,
      post_to_books: false,
      no_post_reason: 'ليست في دفاترنا',
      credit_note_reference: 'CN-INV-OLD-17',
      credit_note_type: 'invoice',
      ref_mode: 'auto',
      issue_date: '2026-03-10',
      customer_name: 'مؤسسة الأمل',
      customer_tax_number: '123456',
      items: [{ description: 'مرتجع', quantity: 2, unit_price: 5, tax_rate: 16 }],
    });
    expect(legacyTotal(form.lines)).toBe(11.6);
  });
});

describe('link settings', () => {
  const stored = readLinkState({
    environment: 'testing',
    client_id: 'abc',
    has_secret: true,
    linked: true,
    secret_key: 'leak',
    updated_at: '2026-03-01T10:00:00Z',
  });

  it('never reads a secret into the state', () => {
    expect(JSON.stringify(stored)).not.toContain('leak');
  });

  it('needs a new secret after changing the environment while one is stored', () => {
    const form = { ...linkFormOf(stored), environment: 'production' as const };
    expect(needsNewSecret(form, stored)).toBe(true);
    expect(needsNewSecret({ ...form, secret: 'new-secret' }, stored)).toBe(false);
    expect(linkDirty(linkFormOf(stored), stored)).toBe(false);
    expect(linkDirty(form, stored)).toBe(true);
  });

  it('sends the secret only when typed', () => {
    expect(linkSaveBody({ environment: 'testing', clientId: ' abc ', secret: '', incomeSequence: '' })).toEqual({
      client_id: 'abc',
      environment: 'testing',
      income_source_sequence: null,
    });
    expect(linkSaveBody({ environment: 'testing', clientId: 'abc', secret: ' s3cr3t ', incomeSequence: '7' })).toMatchObject({
      secret_key: 's3cr3t',
      income_source_sequence: '7',
    });
  });

  it.each([
    [{ linked: true, has_secret: true }, 'الربط مكتمل', 'تم الحفظ — اتركه فارغاً للإبقاء عليه'],
    [{ client_id: 'abc', has_secret: false }, 'ينقصه المفتاح السري', 'الصق المفتاح السري هنا'],
    [{}, 'غير مربوطة', 'الصق المفتاح السري هنا'],
    [{ status_available: false, client_id: 'abc' }, 'حالة المفتاح غير متاحة بعد', 'اتركه فارغاً للإبقاء على المحفوظ'],
  ])('%j', (answer, status, placeholder) => {
    const state = readLinkState(answer);
    expect(linkStatusText(state)).toBe(status);
    expect(secretPlaceholder(state)).toBe(placeholder);
  });
});
