import { describe, expect, it } from 'vitest';
import { ammanClock, ammanDateTime, ammanToday, dmy, parseDateEntry } from '.';

describe('parseDateEntry', () => {
  it.each([
    ['31/12/2026', '2026-12-31'],
    ['1/2/2026', '2026-02-01'],
    ['01-02-2026', '2026-02-01'],
    ['1.2.2026', '2026-02-01'],
    ['٣١/١٢/٢٠٢٦', '2026-12-31'],
    ['۳۱/۱۲/۲۰۲۶', '2026-12-31'],
    ['\u2066٠١/٠٢/٢٠٢٦\u2069', '2026-02-01'],
    [' 29/2/2028 ', '2028-02-29'],
    ['2026-12-31', '2026-12-31'],
    ['٢٠٢٦-١٢-٣١', '2026-12-31'],
  ])('reads %j as %s', (typed, iso) => {
    expect(parseDateEntry(typed)).toEqual({ ok: true, iso });
  });

  it.each([
    ['', true, null],
    ['   ', true, null],
    ['31/12', false, 'اكتب التاريخ بالشكل يوم/شهر/سنة، مثل 31/12/2026'],
    ['31/12/26', false, 'اكتب التاريخ بالشكل يوم/شهر/سنة، مثل 31/12/2026'],
    ['12/31/2026x', false, 'اكتب التاريخ بالشكل يوم/شهر/سنة، مثل 31/12/2026'],
    ['amman', false, 'اكتب التاريخ بالشكل يوم/شهر/سنة، مثل 31/12/2026'],
    ['12/31/2026', false, 'لا يوجد تاريخ كهذا في التقويم'], // month first is not guessed
    ['29/2/2026', false, 'لا يوجد تاريخ كهذا في التقويم'],
    ['0/1/2026', false, 'لا يوجد تاريخ كهذا في التقويم'],
    ['1/1/0999', false, 'لا يوجد تاريخ كهذا في التقويم'],
  ])('refuses %j', (typed, empty, message) => {
    expect(parseDateEntry(typed)).toEqual({ ok: false, empty, message });
  });

  it('gives back what dmy shows', () => {
    expect(parseDateEntry(dmy('2026-03-09'))).toEqual({ ok: true, iso: '2026-03-09' });
  });
});

describe('ammanDateTime', () => {
  it.each([
    // Amman is UTC+3 all year since 2022.
    ['2026-12-31T11:33:00Z', '31/12/2026 14:33'],
    ['2026-12-31T11:33:00.123Z', '31/12/2026 14:33'],
    ['2026-12-31 11:33:00', '31/12/2026 14:33'], // no zone: UTC, as the back end stores it
    ['2026-12-31T22:05:00Z', '01/01/2027 01:05'], // the next day in Amman
    ['2026-06-15T09:00:00+01:00', '15/06/2026 11:00'],
    ['2026-06-15T09:00:00+0100', '15/06/2026 11:00'],
    ['2026-06-15', '15/06/2026'],
    ['yesterday', 'yesterday'],
  ])('%s is %s', (stamp, shown) => {
    expect(ammanDateTime(stamp)).toBe(shown);
  });
});

describe('the Amman calendar', () => {
  it('takes today and the clock in Amman, not on the device', () => {
    const lateUtc = Date.UTC(2026, 11, 31, 21, 30); // 00:30 on 1 January in Amman
    expect(ammanToday(lateUtc)).toBe('2027-01-01');
    expect(ammanClock(lateUtc)).toEqual({ date: '2027-01-01', year: 2027, month: 1, day: 1, weekday: 5, hour: 0, minute: 30 });
  });
});
