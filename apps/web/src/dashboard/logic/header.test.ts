import { describe, expect, it } from 'vitest';
import { ammanToday, dateLine, firstName, greetingLine } from './header';

describe('the dashboard header in Amman time', () => {
  it.each([
    // Amman is UTC+3 since late 2022 and was UTC+2 in the winter before.
    ['2026-01-15T20:59:59Z', 'الخميس، 15 كانون الثاني 2026', 'مساء الخير'],
    ['2026-01-15T21:00:00Z', 'الجمعة، 16 كانون الثاني 2026', 'صباح الخير'],
    ['2026-01-15T08:59:59Z', 'الخميس، 15 كانون الثاني 2026', 'صباح الخير'],
    ['2026-01-15T09:00:00Z', 'الخميس، 15 كانون الثاني 2026', 'مساء الخير'],
    ['2021-12-31T21:59:59Z', 'الجمعة، 31 كانون الأول 2021', 'مساء الخير'],
    ['2021-12-31T22:00:00Z', 'السبت، 1 كانون الثاني 2022', 'صباح الخير'],
  ])('at %s reads %s and greets %s', (instant, line, greeting) => {
    const now = new Date(instant);
    expect(dateLine(ammanToday(now))).toBe(line);
    expect(greetingLine(now, '')).toBe(greeting);
  });

  it.each([
    [{ full_name: '  ليلى  أحمد الخطيب ', email: 'l@x.jo' }, 'ليلى'],
    [{ full_name: '   ', email: 'omar.k@alnoor.example' }, 'omar.k'],
    [{ email: 'no-at-sign' }, 'no-at-sign'],
    [{}, ''],
    [null, ''],
  ])('first name of %j is %j', (user, want) => {
    expect(firstName(user)).toBe(want);
  });

  it('puts the name after the greeting', () => {
    expect(greetingLine(new Date('2026-01-15T06:00:00Z'), 'ليلى')).toBe('صباح الخير، ليلى');
  });
});
