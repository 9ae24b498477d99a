import { describe, expect, it } from 'vitest';
import { firstTextOf, idOf, listOf, listOrNone, namesIn, numOf, numOr, readRows, rec, stringOf, textOf, textOr } from '.';

describe('the answer readers', () => {
  it.each<[unknown, string | null, string | null, number | null]>([
    ['  أرز  ', 'أرز', '  أرز  ', null],
    ['', null, '', null],
    ['   ', null, '   ', null],
    [' 12.5 ', '12.5', ' 12.5 ', 12.5],
    [7, '7', '7', 7],
    [Number.NaN, null, null, null],
    [Infinity, null, null, null],
    ['1e400', '1e400', '1e400', null],
    [null, null, null, null],
    [true, null, null, null],
    [{}, null, null, null],
  ])('%j reads as text %j, as sent %j, as a number %j', (value, text, sent, num) => {
    expect(textOf(value)).toBe(text);
    expect(stringOf(value)).toBe(sent);
    expect(numOf(value)).toBe(num);
  });

  it('gives the fallbacks only where nothing reads', () => {
    expect([numOr('x'), numOr(null, 3), numOr('0', 3)]).toEqual([0, 3, 0]);
    expect([textOr(' '), textOr(null, '—'), textOr(' a ', '—')]).toEqual(['', '—', 'a']);
    expect(firstTextOf(null, ' ', 0, 'b')).toBe('0');
    expect(firstTextOf()).toBeNull();
  });

  it('reads ids, objects and lists without throwing on anything else', () => {
    expect([idOf(''), idOf(0), idOf('a'), idOf({})]).toEqual([null, '0', 'a', null]);
    expect([rec(null), rec([1]), rec('x')]).toEqual([{}, {}, {}]);
    expect(listOf([{ a: 1 }, null, [2], 'x'])).toEqual([{ a: 1 }]);
    // A missing list is told apart from an empty one.
    expect([listOrNone(undefined), listOrNone({}), listOrNone([])]).toEqual([undefined, undefined, []]);
    expect(readRows({ data: [{ id: 1 }, { id: '' }, 5] }, (r) => idOf(rec(r).id))).toEqual(['1']);
    expect(readRows({ data: 'x' }, (r) => r)).toEqual([]);
  });

  it('reads the known names of a list, and no list as none said', () => {
    const known = ['a', 'b'] as const;
    expect([...namesIn(['b', 'x', 2, 'a', 'b'], known)!]).toEqual(['b', 'a']);
    expect([...namesIn([], known)!]).toEqual([]);
    expect([namesIn(undefined, known), namesIn('a', known), namesIn({ 0: 'a' }, known)]).toEqual([null, null, null]);
  });
});
