import { describe, expect, it } from 'vitest';
import { apiErrorFromAnswer } from '@/lib/api/api-error';
import { newLine, type EditableLine } from '@/lib/money';
import { mergeLineErrors, serverLineErrors, standingLineErrors } from './server-line-errors';

const ctx = { settings: { registered: true, defaultTax: 16 }, exportDoc: false };
const row = (key: string, more: Partial<EditableLine>): EditableLine => ({ ...newLine(key, ctx), ...more });

// The empty middle row is not sent, so lines[1] is the third row.
const rows = [
  row('a', { description: 'أول', quantity: 2, unit_price: 5 }),
  row('empty', {}),
  row('c', { description: 'ثالث', quantity: 1, unit_price: 3, disc_type: 'amount', disc_value: 1 }),
];
const refused = apiErrorFromAnswer(422, {
  fields: [
    { path: 'lines[0].quantity', message: 'must have at most three decimals' },
    { path: 'lines[1].discount', message: 'البند 2: الخصم (4.000) أكبر من قيمة البند (3.000)' },
    { path: 'lines[1].original_item_id', message: 'البند غير موجود في الفاتورة' },
    { path: 'lines[0].tax_rate', message: 'الشركة غير مسجّلة' },
    { path: 'customer_id', message: 'اختر العميل' },
  ],
});

describe("the back end's line field errors", () => {
  it('mark the field of the row as sent; names the editor has no field for mark the description', () => {
    expect(standingLineErrors(serverLineErrors(refused, rows), rows)).toEqual({
      a: { quantity: 'قيمة غير صالحة — راجعها', tax: 'الشركة غير مسجّلة' },
      c: { discount: 'البند 2: الخصم (4.000) أكبر من قيمة البند (3.000)', description: 'البند غير موجود في الفاتورة' },
    });
  });

  it('stand until the field holds another value; retyping the refused value keeps the text', () => {
    const errors = serverLineErrors(refused, rows);
    const edited = [{ ...rows[0]!, quantity: 3 }, rows[1]!, { ...rows[2]!, disc_value: 1 as const }];
    expect(standingLineErrors(errors, edited)).toEqual({
      a: { tax: 'الشركة غير مسجّلة' },
      c: { discount: 'البند 2: الخصم (4.000) أكبر من قيمة البند (3.000)', description: 'البند غير موجود في الفاتورة' },
    });
    const typeChanged = [rows[0]!, rows[1]!, { ...rows[2]!, disc_type: 'percent' as const }];
    expect(standingLineErrors(errors, typeChanged).c).toEqual({ description: 'البند غير موجود في الفاتورة' });
    expect(standingLineErrors(errors, [rows[1]!])).toEqual({});
  });

  it('reads nothing from a failure without fields', () => {
    expect(serverLineErrors(new Error('x'), rows)).toEqual({});
    expect(serverLineErrors(apiErrorFromAnswer(504, {}), rows)).toEqual({});
  });

  it("merge under the form's own texts", () => {
    expect(
      mergeLineErrors({ a: { quantity: 'own' } }, { a: { quantity: 'server', unit_price: 'server price' }, b: { unit: 'u' } }),
    ).toEqual({
      a: { quantity: 'own', unit_price: 'server price' },
      b: { unit: 'u' },
    });
  });
});
