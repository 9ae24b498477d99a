import { describe, expect, it } from 'vitest';
import type { LineFigures } from './lines';
import { discountFieldErrors, lineFieldErrors, validateDiscounts, validateLine } from './validate';

const row = (more: LineFigures = {}): LineFigures => ({ description: 'بند', quantity: 1, unit_price: 10, ...more });
const percent = (value: unknown) => ({ type: 'percent', value });
const amount = (value: unknown) => ({ type: 'amount', value });

describe('validateDiscounts', () => {
  it.each<[string, LineFigures[], unknown, string | null]>([
    ['no discount anywhere', [row(), row({ quantity: 0 })], null, null],
    ['a valid line and document discount', [row({ disc_type: 'percent', disc_value: 10 })], amount(2), null],
    ['line discount not a record', [row({ discount: '10%' })], null, 'البند 1: قيمة الخصم غير مفهومة'],
    [
      'line discount not a number',
      [row(), row({ disc_type: 'amount', disc_value: Number.NaN })],
      null,
      'البند 2: قيمة الخصم ليست رقماً صحيحاً',
    ],
    ['line discount as text', [row({ discount: amount('5') })], null, 'البند 1: قيمة الخصم ليست رقماً صحيحاً'],
    ['line discount negative', [row({ disc_type: 'amount', disc_value: -1 })], null, 'البند 1: الخصم لا يكون سالباً'],
    [
      'line discount of another type',
      [row({ discount: { type: 'fixed', value: 1 } })],
      null,
      'البند 1: نوع الخصم يجب أن يكون نسبة أو مبلغاً',
    ],
    ['empty value is no discount', [row({ discount: { type: 'fixed', value: '' } })], null, null],
    [
      'blank rows are skipped but keep their number',
      [{ description: '', discount: 'x' }, row({ discount: 7 })],
      null,
      'البند 2: قيمة الخصم غير مفهومة',
    ],
    ['document discount not a record', [row()], 'ten', 'خصم الفاتورة: قيمة الخصم غير مفهومة'],
    ['document discount negative', [row()], amount(-2), 'خصم الفاتورة: الخصم لا يكون سالباً'],
    [
      'document discount of another type',
      [row()],
      { discount_type: 'x', discount_value: 1 },
      'خصم الفاتورة: نوع الخصم يجب أن يكون نسبة أو مبلغاً',
    ],
    ['quantity 0 under a discount', [row({ quantity: 0 })], amount(1), 'البند 1: الكمية يجب أن تكون أكبر من صفر في مستند عليه خصم'],
    [
      'missing quantity under a discount',
      [row(), row({ quantity: null })],
      percent(5),
      'البند 2: الكمية يجب أن تكون أكبر من صفر في مستند عليه خصم',
    ],
    ['negative price under a discount', [row({ unit_price: -1 })], amount(1), 'البند 1: السعر لا يكون سالباً في مستند عليه خصم'],
    ['line percent above 100', [row({ disc_type: 'percent', disc_value: 100.5 })], null, 'البند 1: نسبة الخصم بين 0 و100%'],
    [
      'line amount above the line',
      [row({ quantity: 2, unit_price: 3.335, disc_type: 'amount', disc_value: 6.671 })],
      null,
      'البند 1: الخصم (6.671) أكبر من قيمة البند (6.670)',
    ],
    ['line amount within half a fils', [row({ quantity: 2, unit_price: 3.335, disc_type: 'amount', disc_value: 6.6705 })], null, null],
    ['document percent above 100', [row()], percent(120), 'نسبة خصم الفاتورة بين 0 و100%'],
    [
      'document amount above the lines after their discounts',
      [row({ unit_price: 1000, disc_type: 'amount', disc_value: 990 }), row({ unit_price: 2 })],
      amount(12.5),
      'خصم الفاتورة (12.500) أكبر من صافي البنود بعد خصوماتها (12.000)',
    ],
    ['document amount equal to the lines', [row({ unit_price: 12 })], amount(12), null],
  ])('%s', (_name, lines, doc, want) => {
    expect(validateDiscounts(lines, doc)).toBe(want);
  });
});

describe('validateLine', () => {
  it.each<[string, LineFigures, unknown]>([
    ['complete', row(), null],
    ['blank row ignored', { description: ' ', quantity: null, unit_price: '' }, null],
    ['product without description', { product_id: 'p1', description: ' ', quantity: 1, unit_price: 2 }, { description: 'اكتب وصف البند' }],
    ['no quantity', row({ quantity: null }), { quantity: 'الكمية يجب أن تكون أكبر من صفر' }],
    [
      'zero quantity and empty price',
      row({ quantity: 0, unit_price: '' }),
      { quantity: 'الكمية يجب أن تكون أكبر من صفر', unit_price: 'أدخل السعر' },
    ],
    ['negative price', row({ unit_price: -0.5 }), { unit_price: 'أدخل السعر' }],
    ['price 0 is a price', row({ unit_price: 0 }), null],
    [
      'a quantity and a price kept with a fourth decimal',
      row({ quantity: 1.2345, unit_price: 10.1234 }),
      { quantity: '3 منازل عشرية على الأكثر', unit_price: '3 منازل عشرية على الأكثر' },
    ],
    ['three decimals, and floating-point noise, are fine', row({ quantity: 0.1 + 0.2, unit_price: 999999999.999 }), null],
  ])('%s', (_name, line, want) => {
    expect(validateLine(line)).toEqual(want);
  });
});

describe('discountFieldErrors and lineFieldErrors', () => {
  it('places each problem at its row and field, the document text apart', () => {
    const lines: LineFigures[] = [
      row({ key: 'a', quantity: 0 }),
      row({ key: 'b', disc_type: 'amount', disc_value: 11 }),
      row({ key: 'c', disc_type: 'amount', disc_value: -1 }),
    ];
    expect(discountFieldErrors(lines, { type: 'percent', value: 150 })).toEqual({
      lines: {
        a: { quantity: 'الكمية يجب أن تكون أكبر من صفر في مستند عليه خصم' },
        b: { discount: 'الخصم (11.000) أكبر من قيمة البند (10.000)' },
        c: { discount: 'الخصم لا يكون سالباً' },
      },
      document: 'نسبة خصم الفاتورة بين 0 و100%',
    });
  });

  it('puts the line checks first and adds discount texts in sales only', () => {
    const lines: LineFigures[] = [
      row({ key: 'a', quantity: 0, disc_type: 'percent', disc_value: 5 }),
      row({ key: 'b', unit_price: '', disc_type: 'percent', disc_value: 120 }),
    ];
    expect(lineFieldErrors(lines, null)).toEqual({
      a: { quantity: 'الكمية يجب أن تكون أكبر من صفر' },
      b: { unit_price: 'أدخل السعر', discount: 'نسبة الخصم بين 0 و100%' },
    });
    expect(lineFieldErrors(lines, null, 'purchase')).toEqual({
      a: { quantity: 'الكمية يجب أن تكون أكبر من صفر' },
      b: { unit_price: 'أدخل السعر' },
    });
  });
});
