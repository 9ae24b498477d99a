import { expect, it } from 'vitest';
import { apiErrorFromAnswer } from '@/lib/api/api-error';
import { fieldError } from './field-error';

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
