import { describe, expect, it } from 'vitest';
import { quoteChip, quoteExpiryChip, quoteStep } from './quote-status';

const TODAY = '2026-03-10';

describe('quote chips and steps', () => {
  it.each([
    ['draft', 'مسودة'],
    ['sent', 'مُرسل'],
    ['accepted', 'مقبول'],
    ['rejected', 'مرفوض'],
    ['expired', 'منتهي'],
    ['converted', 'حُوّل إلى فاتورة'],
  ] as const)('%s reads %s', (status, text) => {
    expect(quoteChip(status).text).toBe(text);
  });

  it.each([
    ['sent', '2026-03-09', 'انتهت صلاحيته'],
    ['draft', TODAY, 'ينتهي اليوم'],
    ['accepted', '2026-03-11', 'ينتهي بعد 1 أيام'],
    ['sent', '2026-03-15', 'ينتهي بعد 5 أيام'],
    ['sent', '2026-03-16', null],
    ['rejected', '2026-03-09', null],
    ['converted', '2026-03-09', null],
    ['sent', null, null],
  ] as const)('%s expiring %s: %s', (status, expiry, want) => {
    expect(quoteExpiryChip(status, expiry, TODAY)?.text ?? null).toBe(want);
  });

  it('counts expired as sent on the steps strip', () => {
    expect((['draft', 'sent', 'expired', 'accepted', 'converted'] as const).map(quoteStep)).toEqual([0, 1, 1, 2, 3]);
  });
});
