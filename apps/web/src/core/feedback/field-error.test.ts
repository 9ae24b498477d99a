import { describe, expect, it } from 'vitest';
import { apiErrorFromAnswer } from '@/lib/api/api-error';
import { fieldError, indexedFieldErrors } from './field-error';

const fields = {
  'lines[0].quantity': 'must be positive',
  'customer.name': 'اسم العميل مطلوب',
  date: 'التاريخ مطلوب',
  dated: 'تاريخ آخر',
  note: 42,
};

it.each([
  ['lines', 'قيمة غير صالحة — راجعها'],
  ['lines[0].quantity', 'قيمة غير صالحة — راجعها'],
  ['customer', 'اسم العميل مطلوب'],
  ['date', 'التاريخ مطلوب'],
  ['dated', 'تاريخ آخر'],
  ['dat', undefined],
  ['line', undefined],
  ['note', 'قيمة غير صالحة — راجعها'],
  ['total', undefined],
])('field %j reads %j', (name, want) => {
  expect(fieldError(fields, name)).toBe(want);
});

it('reads the fields of an ApiError: one English entry marks the field lines', () => {
  const error = apiErrorFromAnswer(422, { fields: [{ path: 'lines[0].quantity', message: 'must be > 0' }] });
  expect(fieldError(error, 'lines')).toBe('قيمة غير صالحة — راجعها');
  expect(fieldError(null, 'lines')).toBeUndefined();
});

describe('indexedFieldErrors', () => {
  const source = {
    'lines[0].quantity': 'الكمية يجب أن تكون أكبر من صفر',
    'lines[0].quantity.extra': 'ثانية',
    'lines.2.discount.value': 'too many decimals',
    'lines[1]': 'البند مرفوض',
    'lines[7].unit_price': 'خارج القائمة',
    lines_total: 'ليس بنداً',
    lines: 'أضف بنداً',
    'lines[x].quantity': 'بلا رقم',
  };

  it('places each entry at the key of its item and the name under it, first per name', () => {
    expect(indexedFieldErrors(source, 'lines', ['a', 'b', 'c'])).toEqual({
      a: { quantity: 'الكمية يجب أن تكون أكبر من صفر' },
      b: { '': 'البند مرفوض' },
      c: { discount: 'قيمة غير صالحة — راجعها' },
    });
  });

  it('reads nothing without fields', () => {
    expect(indexedFieldErrors(null, 'lines', ['a'])).toEqual({});
    expect(indexedFieldErrors(apiErrorFromAnswer(422, {}), 'lines', ['a'])).toEqual({});
  });
});
