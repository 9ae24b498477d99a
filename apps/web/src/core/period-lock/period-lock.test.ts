import { describe, expect, it } from 'vitest';
import { dmy, isIsoDate, localPeriodLock, lockQueryDates, readPeriodLock } from './period-lock';

describe('period lock rules', () => {
  it.each([
    ['2026-02-28', true],
    ['2026-02-30', false],
    ['2026-2-1', false],
    ['2026-02', false],
    ['', false],
    [null, false],
  ])('isIsoDate(%j) is %s', (value, want) => {
    expect(isIsoDate(value)).toBe(want);
  });

  it('sends only complete dates, each once; none gives an empty text (no request)', () => {
    expect(lockQueryDates(['2026-01-05', '2026-01', '', '2026-01-05', '2026-03-01'])).toBe('2026-01-05,2026-03-01');
    expect(lockQueryDates(['2026-0', ''])).toBe('');
  });

  it.each([
    [['2025-12-31'], '2025-12-31', true],
    [['2026-01-01'], '2025-12-31', false],
    [['2026-01-01', '2025-06-30'], '2025-12-31', true],
    [['2025-12'], '2025-12-31', false],
    [['2025-01-01'], null, false],
  ])('dates %j against %j: locked %s', (dates, closed, want) => {
    expect(localPeriodLock(dates, closed).locked).toBe(want);
  });

  it('words the local lock with both dates as day/month/year', () => {
    expect(localPeriodLock(['2025-06-30'], '2025-12-31').message).toBe(
      'التاريخ 30/06/2025 داخل سنة مالية مقفلة (الدفاتر مقفلة حتى 31/12/2025). اختر تاريخاً بعدها، أو اطلب من المالك إعادة فتح السنة.',
    );
    expect(dmy('2025-06-30')).toBe('30/06/2025');
  });

  it('reads the answer of the back end', () => {
    expect(readPeriodLock({ locked: true, message_ar: 'مقفلة', closed_through: '2025-12-31' })).toEqual({
      locked: true,
      message: 'مقفلة',
      closedThrough: '2025-12-31',
    });
    expect(readPeriodLock({ locked: 'yes', message_ar: ' ', closed_through: 'x' })).toEqual({
      locked: false,
      message: null,
      closedThrough: null,
    });
  });
});
