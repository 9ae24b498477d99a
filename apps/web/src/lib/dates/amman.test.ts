import { describe, expect, it } from 'vitest';
import { addDays, ammanToday, daysBetween } from './amman';

describe('Amman calendar days', () => {
  it.each([
    // 21:30 UTC on 31 December is already 1 January in Amman (UTC+3).
    ['2025-12-31T21:30:00Z', '2026-01-01'],
    ['2025-12-31T20:59:59Z', '2025-12-31'],
    ['2026-06-15T00:00:00Z', '2026-06-15'],
  ])('%s is %s in Amman', (instant, want) => {
    expect(ammanToday(new Date(instant))).toBe(want);
  });

  it.each([
    ['2026-01-01', '2026-01-08', 7],
    ['2026-02-27', '2026-03-01', 2],
    ['2026-03-01', '2026-02-27', -2],
    ['2026-01-01', '2026-01', null],
  ])('from %s to %s is %j days', (a, b, want) => {
    expect(daysBetween(a, b)).toBe(want);
  });

  it('adds days across months and years', () => {
    expect(addDays('2025-12-25', 30)).toBe('2026-01-24');
    expect(addDays('2024-02-28', 1)).toBe('2024-02-29');
  });
});
