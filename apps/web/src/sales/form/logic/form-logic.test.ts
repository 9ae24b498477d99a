import { describe, expect, it } from 'vitest';
import { ApiError } from '@/lib/api/api-error';
import { newLine, type EditableLine } from '@/lib/money';
import { firstBlockingProblem, type BlockingInput } from './blocking';
import { draftText, dueFromTerms, newFormState, parseDraft, type DocFormState } from './form-state';
import { invoiceCreateBody, invoicePatchBody, quoteBody } from './payload';
import { saveInvoice, type SaveApi, type SaveInput, type SaveMemo } from './save-invoice';
import { repeatsServicePeriod, subscriptionLines } from './service-lines';
import { formWarnings } from './warnings';
import { whatHappens } from './what-happens';
import { zeroPriceLines, zeroPriceMessage } from './zero-price';

const ctx = { settings: { registered: true, defaultTax: 16 }, exportDoc: false };
let k = 0;
const key = () => `k${++k}`;
const line = (more: Partial<EditableLine> = {}): EditableLine => ({ ...newLine(key(), ctx), description: 'صنف', unit_price: 10, ...more });
const customer = { id: 'c1', name: 'مؤسسة الأمل' };
const form = (more: Partial<DocFormState> = {}): DocFormState => ({
  ...newFormState('inv-1', '2026-03-10', ctx, key()),
  customer,
  lines: [line()],
  ...more,
});
const options = { registered: true, showUnits: false, sendWarehouse: false, editing: false };

describe('blocking problems, first one wins', () => {
  const base = (more: Partial<BlockingInput> = {}): BlockingInput => ({
    kind: 'invoice',
    form: form(),
    total: 11.6,
    periodLocked: false,
    ...more,
  });
  it.each([
    ['no line', base({ form: form({ lines: [newLine(key(), ctx)] }) }), 'أضف بنداً واحداً على الأقل'],
    ['a marked line', base({ form: form({ lines: [line({ unit_price: '' })] }) }), 'أكمل بيانات البنود المعلّمة'],
    [
      'a discount larger than the line',
      base({ form: form({ lines: [line({ disc_type: 'amount', disc_value: 11 })] }) }),
      'البند 1: الخصم (11.000) أكبر من قيمة البند (10.000)',
    ],
    [
      'two lines of one service with periods',
      base({ form: form({ lines: [line({ product_id: 'p', selected_period: 'm' }), line({ product_id: 'p', selected_period: 'y' })] }) }),
      'اخترت فترة اشتراك لبندين من الخدمة نفسها — اجعلها بنداً واحداً بالكمية المطلوبة',
    ],
    ['a credit note above its room', base({ kind: 'credit_note', total: 50.001, creditRoom: 50 }), 'قيمة الإشعار أكبر من المتاح (50.000)'],
    [
      'a credit note at its room plus half a fils',
      base({ kind: 'credit_note', total: 50.0004, creditRoom: 50, periodLocked: true }),
      'تاريخ المستند داخل فترة مقفلة — غيّره',
    ],
    [
      'a free line naming a product',
      (() => {
        const l = line({ description: 'أرز بسمتي' });
        return base({
          form: form({ lines: [line({ product_id: 'x' }), l] }),
          unlinkedMatches: { [l.key]: { id: 'rice', name_ar: 'أرز بسمتي' } },
        });
      })(),
      'البند 2 غير مربوط بمنتج، ووصفه يطابق «أرز بسمتي» — اضغط «ربط بالصنف» تحت البند حتى يُخصم من المخزون، أو «لا، سطر يدوي» إن كان بنداً بدون منتج.',
    ],
    ['cash without an account', base({ form: form({ paymentType: 'cash', customer: null }) }), 'اختر الصندوق أو الحساب البنكي'],
    ['credit without a customer', base({ form: form({ customer: null }) }), 'اختر العميل — البيع الآجل يحتاج حساب عميل'],
    ['a quote without a customer', base({ kind: 'quote', form: form({ customer: null, paymentType: 'cash' }) }), 'اختر العميل'],
    ['a locked date', base({ periodLocked: true }), 'تاريخ المستند داخل فترة مقفلة — غيّره'],
    ['cash with its account', base({ form: form({ paymentType: 'cash', cashAccount: 'box', customer: null }) }), null],
  ])('%s', (_label, input, want) => {
    expect(firstBlockingProblem(input)).toBe(want);
  });
});

describe('zero-price lines', () => {
  it.each([
    [[line({ unit_price: 0.0004 })], [1], 'سعر الوحدة في السطر 1 صفر. نظام الفوترة لا يقبل سطراً بلا سعر — عدّل السعر ثم أرسل الفاتورة.'],
    [
      [line(), line({ unit_price: 0 }), newLine(key(), ctx), line({ unit_price: '' })],
      [2, 4],
      'سعر الوحدة في الأسطر 2، 4 صفر. نظام الفوترة لا يقبل سطراً بلا سعر — عدّل الأسعار ثم أرسل الفاتورة.',
    ],
    [[line({ unit_price: 0.0005 })], [], null],
  ])('%#', (lines, numbers, text) => {
    const found = zeroPriceLines(lines);
    expect(found).toEqual(numbers);
    expect(zeroPriceMessage(found)).toBe(text);
  });
});

describe('warnings and the summary', () => {
  it('warns over the credit limit and arrears, and an unlinked company; none blocks', () => {
    const warnings = formWarnings({
      kind: 'invoice',
      credit: true,
      customer: { balance: 900, credit_limit: 1000, overdue_amount: 120.5, payment_terms: 30 },
      total: 150,
      linked: false,
    });
    expect(warnings).toEqual([
      'تتجاوز هذه الفاتورة حد الائتمان: الرصيد 1,050.000 أكبر من الحد 1,000.000. يمكنك المتابعة؛ الإصدار لا يُمنع.',
      'على العميل متأخرات 120.500',
      'حسابك غير مربوط مع الفوترة الوطنية (جوفوترة). يمكنك إنشاء هذا المستند الآن محلياً دون أن يُرسل لأي جهة؛ اربط الحساب من الإعدادات متى شئت.',
    ]);
  });

  it.each([
    [
      { kind: 'invoice', credit: true, party: 'الأمل', total: 11.6, linked: true },
      [
        'يُسجَّل 11.600 ديناً على «الأمل».',
        'ينقص المخزون بالمنتجات المتتبَّعة.',
        'تُرسل للفوترة الإلكترونية فوراً وتعود برمز QR، ولا تُعدَّل بعد القبول.',
      ],
    ],
    [
      { kind: 'invoice', credit: false, party: null, total: 5, linked: false },
      [
        'يُسجَّل سند قبض بـ 5.000 في الحساب المختار.',
        'ينقص المخزون بالمنتجات المتتبَّعة.',
        'تُسجَّل محلياً ولا تُرسل للفوترة الإلكترونية (شركتك غير مربوطة بجوفوترة).',
      ],
    ],
    [
      { kind: 'debit_note', credit: true, party: 'الأمل', total: 2, linked: null },
      ['يزيد رصيد «الأمل» 2.000 (إشعار مدين: رسوم أو فرق سعر إضافي).'],
    ],
    [
      { kind: 'invoice', editIssued: true, credit: true, party: 'الأمل', total: 2, linked: true },
      ['يُعكس القيد القديم ويُسجَّل قيد جديد بالقيم الجديدة.', 'يُعاد حساب رصيد العميل والمخزون.', 'لا يُعاد إرسالها للفوترة الإلكترونية.'],
    ],
    [
      { kind: 'quote', credit: false, party: 'الأمل', total: 2, linked: true },
      ['لا قيد ولا رصيد — عرض السعر لا يدخل الحسابات.', 'يمكن تحويله إلى فاتورة بضغطة واحدة بعد قبول العميل.'],
    ],
  ] as const)('%#', (input, want) => {
    expect(whatHappens(input)).toEqual(want);
  });
});

describe('form state and bodies', () => {
  it('takes the customer terms, 30 when none, a custom date when not a listed choice', () => {
    expect(dueFromTerms('2026-03-10', 14)).toEqual({ dueDays: 14, dueDate: '2026-03-24' });
    expect(dueFromTerms('2026-03-10', null)).toEqual({ dueDays: 30, dueDate: '2026-04-09' });
    expect(dueFromTerms('2026-03-10', 21)).toEqual({ dueDays: 'custom', dueDate: '2026-03-31' });
  });

  it('round-trips the draft and refuses anything else', () => {
    const f = form();
    expect(parseDraft(draftText(f))).toEqual(f);
    expect(parseDraft('{"v":1,"state":{"id":""}}')).toBeNull();
    expect(parseDraft('not json')).toBeNull();
    expect(parseDraft(null)).toBeNull();
  });

  it('sends the account only for cash, the due date only for credit, and clears discounts on a patch', () => {
    const credit = invoiceCreateBody(form({ notes: ' ' }), true, options);
    expect(credit).toMatchObject({
      id: 'inv-1',
      type: 'standard',
      customer_id: 'c1',
      payment_type: 'credit',
      due_date: '2026-04-09',
      is_draft: true,
      invoice_discount: null,
    });
    expect('cash_account_id' in credit).toBe(false);
    expect('notes' in credit).toBe(false);
    const cash = invoiceCreateBody(form({ paymentType: 'cash', cashAccount: 'box', customer: null }), false, options);
    expect(cash).toMatchObject({ payment_type: 'cash', cash_account_id: 'box', customer_id: null, is_draft: false });
    expect('due_date' in cash).toBe(false);
    const patch = invoicePatchBody(form({ paymentType: 'bank', cashAccount: 'bank-1', docDisc: { type: 'amount', value: 1 } }), options);
    expect(patch).toMatchObject({ due_date: null, cash_account_id: 'bank-1', notes: null, invoice_discount: { type: 'amount', value: 1 } });
    expect(patch.lines[0]?.discount).toBeNull();
    expect('id' in patch || 'type' in patch || 'is_draft' in patch).toBe(false);
    expect(quoteBody(form({ terms: 'خلال أسبوع' }), options, true)).toMatchObject({
      id: 'inv-1',
      terms_conditions: 'خلال أسبوع',
      notes: null,
      expiry_date: '2026-04-09',
    });
  });

  it('one subscription per product from lines with periods', () => {
    const lines = [
      line({ product_id: 'a', selected_period: 'm' }),
      line({ product_id: 'b' }),
      line({ product_id: 'c', selected_period: 'y' }),
    ];
    expect(repeatsServicePeriod(lines)).toBe(false);
    expect(subscriptionLines(lines)).toEqual([
      { product_id: 'a', period_id: 'm' },
      { product_id: 'c', period_id: 'y' },
    ]);
  });
});

describe('saveInvoice', () => {
  type Call = [string, ...unknown[]];
  function fakeApi(script: Partial<Record<'create' | 'update' | 'read' | 'issue', (() => unknown)[]>>) {
    const calls: Call[] = [];
    const take = (name: keyof typeof script, ...args: unknown[]) => {
      calls.push([name, ...args]);
      const next = script[name]?.shift();
      return Promise.resolve().then(() => (next ? next() : {}));
    };
    const api: SaveApi = {
      create: (body) => take('create', body.is_draft, body.id),
      update: (id) => take('update', id),
      read: (id) => take('read', id),
      issue: (id) => take('issue', id) as never,
    };
    return { api, calls };
  }
  const input = (more: Partial<SaveInput> = {}): SaveInput => ({
    intent: 'issue',
    id: 'inv-1',
    existing: false,
    editIssued: false,
    credit: true,
    createBody: (isDraft) => ({ ...invoiceCreateBody(form(), isDraft, options) }),
    patchBody: () => invoicePatchBody(form(), options),
    now: () => 0,
    ...more,
  });
  const issued = () => ({ status: 'done', answer: { invoice_reference: 'INV-2026-0008' }, replayed: false });

  it('creates a credit invoice as a draft, then issues it', async () => {
    const { api, calls } = fakeApi({ create: [() => ({ id: 'inv-1' })], issue: [issued] });
    const out = await saveInvoice(input(), api, { state: 'new' });
    expect(calls).toEqual([
      ['create', true, 'inv-1'],
      ['issue', 'inv-1'],
    ]);
    expect(out).toMatchObject({ issued: true, reference: 'INV-2026-0008', created: true });
  });

  it('issues a cash invoice in one create', async () => {
    const { api, calls } = fakeApi({ create: [() => ({ id: 'inv-1', invoice_reference: 'INV-2026-0009' })] });
    const out = await saveInvoice(input({ credit: false }), api, { state: 'new' });
    expect(calls).toEqual([['create', false, 'inv-1']]);
    expect(out).toMatchObject({ issued: true, reference: 'INV-2026-0009' });
  });

  it('after a create with no answer, sends the same create again and goes on', async () => {
    const { api, calls } = fakeApi({
      create: [
        () => {
          throw new ApiError({ status: 504 });
        },
        () => ({ id: 'inv-1' }),
      ],
      issue: [issued],
    });
    const memo: SaveMemo = { state: 'new' };
    await expect(saveInvoice(input(), api, memo)).rejects.toBeInstanceOf(ApiError);
    expect(memo.state).toBe('maybe_created');
    await saveInvoice(input(), api, memo);
    expect(calls).toEqual([
      ['create', true, 'inv-1'],
      ['create', true, 'inv-1'],
      ['issue', 'inv-1'],
    ]);
  });

  it('on idempotency_conflict reads the stored invoice and continues with PATCH then issue on that id', async () => {
    const { api, calls } = fakeApi({
      create: [
        () => {
          throw new ApiError({ status: 409, code: 'idempotency_conflict' });
        },
      ],
      read: [() => ({ id: 'inv-1', status: 'draft' })],
      issue: [issued],
    });
    const memo: SaveMemo = { state: 'maybe_created' };
    const out = await saveInvoice(input(), api, memo);
    expect(calls).toEqual([
      ['create', true, 'inv-1'],
      ['read', 'inv-1'],
      ['update', 'inv-1'],
      ['issue', 'inv-1'],
    ]);
    expect(out.issued).toBe(true);
    expect(memo.state).toBe('created');
  });

  it('once created, a later save patches and issues: never a second create', async () => {
    const refused = () => ({ status: 'failed', error: new ApiError({ status: 422, fields: { 'lines[0].quantity': 'x' } }), problem: null });
    const { api, calls } = fakeApi({ issue: [refused, issued] });
    const memo: SaveMemo = { state: 'created' };
    await expect(saveInvoice(input(), api, memo)).rejects.toBeInstanceOf(ApiError);
    expect(memo.state).toBe('created');
    await saveInvoice(input(), api, memo);
    expect(calls.map((c) => c[0])).toEqual(['update', 'issue', 'update', 'issue']);
  });

  const noAnswer = () => ({ status: 'failed', error: new ApiError({ status: 504 }), problem: null });
  it.each<[string, Record<string, unknown>, string[], boolean]>([
    [
      'issued meanwhile: the same issue again, whose answer opens it',
      { status: 'issued', invoice_reference: 'INV-2026-0008', can_edit: false },
      ['read', 'issue'],
      true,
    ],
    [
      'numbered and turned down: the same issue again tells the outcome',
      { status: 'draft', is_numbered_draft: true, invoice_reference: 'INV-2026-0008' },
      ['read', 'issue'],
      true,
    ],
    ['still an unnumbered draft: saved as the form now asks', { status: 'draft', invoice_reference: null }, ['read', 'update'], true],
  ])('an issue without an answer is learnt before anything else is sent: %s', async (_name, stored, then, created) => {
    const { api, calls } = fakeApi({ create: [() => ({ id: 'inv-1' })], issue: [noAnswer, issued], read: [() => stored] });
    const memo: SaveMemo = { state: 'new' };
    await expect(saveInvoice(input(), api, memo)).rejects.toBeInstanceOf(ApiError);
    expect(memo.state).toBe('issue_unsure');
    // Even a draft save asks first: the issue may have happened.
    const out = await saveInvoice(input({ intent: 'draft' }), api, memo);
    expect(calls.map((c) => c[0])).toEqual(['create', 'issue', ...then]);
    expect(out).toMatchObject({ issued: then.at(-1) === 'issue', created });
    expect(memo.state).toBe('created');
  });

  it('a second issue without an answer keeps asking; a failed read changes nothing', async () => {
    const { api, calls } = fakeApi({
      issue: [noAnswer, noAnswer, issued],
      read: [
        () => {
          throw new ApiError({ status: 0 });
        },
        () => ({ status: 'issued' }),
        () => ({ status: 'issued' }),
      ],
    });
    const memo: SaveMemo = { state: 'created' };
    await expect(saveInvoice(input(), api, memo)).rejects.toBeInstanceOf(ApiError);
    await expect(saveInvoice(input(), api, memo)).rejects.toBeInstanceOf(ApiError);
    expect(memo.state).toBe('issue_unsure');
    await expect(saveInvoice(input(), api, memo)).rejects.toBeInstanceOf(ApiError);
    expect(memo.state).toBe('issue_unsure');
    const out = await saveInvoice(input(), api, memo);
    expect(calls.map((c) => c[0])).toEqual(['update', 'issue', 'read', 'read', 'issue', 'read', 'issue']);
    expect(out).toMatchObject({ issued: true, reference: 'INV-2026-0008', created: false });
  });

  it('an id conflict on an invoice issued and closed to edits opens it without a PATCH', async () => {
    const { api, calls } = fakeApi({
      create: [
        () => {
          throw new ApiError({ status: 409, code: 'idempotency_conflict' });
        },
      ],
      read: [() => ({ id: 'inv-1', status: 'issued', can_edit: false, invoice_reference: 'INV-2026-0010' })],
    });
    const out = await saveInvoice(input({ credit: false }), api, { state: 'maybe_created' });
    expect(calls.map((c) => c[0])).toEqual(['create', 'read']);
    expect(out).toMatchObject({ issued: true, reference: 'INV-2026-0010', created: true });
  });

  it('edits an issued invoice with a patch only, and returns a rejection as an outcome', async () => {
    const edit = fakeApi({});
    await saveInvoice(input({ existing: true, editIssued: true }), edit.api, { state: 'new' });
    expect(edit.calls).toEqual([['update', 'inv-1']]);

    const problem = { kind: 'rejected', reasons: ['خطأ'], warning: null, receivedAt: 0, requestId: null };
    const rejected = fakeApi({ create: [() => ({ id: 'inv-1' })], issue: [() => ({ status: 'failed', error: new Error('x'), problem })] });
    const out = await saveInvoice(input(), rejected.api, { state: 'new' });
    expect(out).toMatchObject({ issued: false, problem: { kind: 'rejected' }, created: true });
  });
});
