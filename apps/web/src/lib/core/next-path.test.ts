import { describe, expect, it } from 'vitest';
import { safeNextPath, signInPathFor } from './next-path';

const BASE = 'http://127.0.0.1:4173/signin';
const ID = '3f2b8c1e-9a4d-4e7b-8c21-5d6e7f809a1b';

describe('safeNextPath', () => {
  it.each([
    // kept whole
    [`/c/${ID}/invoices?status=draft`, `/c/${ID}/invoices?status=draft`],
    ['/dashboard', '/dashboard'],
    ['/settings/device#printers', '/settings/device#printers'],
    ['/c/acme', '/c/acme'],
    ['/invoices?q=%D9%81%D8%A7%D8%AA%D9%88%D8%B1%D8%A9', '/invoices?q=%D9%81%D8%A7%D8%AA%D9%88%D8%B1%D8%A9'],
    // a decoded slash inside a segment is still a path of this app
    ['/files/a%2Fb', '/files/a%2Fb'],
    // the query is not decoded, so an escaped "//" there is harmless
    ['/x?next=%2F%2Fevil', '/x?next=%2F%2Fevil'],
    // dot segments are resolved, then the result is checked again
    ['/a/../b', '/b'],
    ['/a/../../b', '/b'],
  ])('keeps %j as %j', (value, want) => {
    expect(safeNextPath(value, BASE)).toBe(want);
  });

  it.each([
    // not a path, or protocol-relative
    '',
    'dashboard',
    '%2F%2Fexample',
    '//example.com',
    '//example.com/x',
    'https://example.com/',
    'javascript:alert(1)',
    // escaped slashes that decode to a protocol-relative form, once or nested
    '/%2F%2Fexample',
    '/%252F%252Fx',
    '/%25252F%25252Fx',
    '/%2fexample.com',
    // escaped backslashes and control characters
    '/%5Cexample.com',
    '/%5cexample.com',
    '/%255Cexample.com',
    '/a%00b',
    '/a%0Ab',
    '/a%7Fb',
    '/a%C2%85b',
    // raw backslash, controls, spaces and invisible characters
    '/\\example.com',
    '/a b',
    '/a\tb',
    '/a\nb',
    '/a\u0000b',
    '/a\u007fb',
    '/a\u00a0b',
    '/a\u1680b',
    '/a\u180eb',
    '/a\u200bb',
    '/a\u200fb',
    '/a\u2028b',
    '/a\u202eb',
    '/a\u2060b',
    '/a\u2064b',
    '/a\u3000b',
    '/a\ufeffb',
    // cannot be decoded: refused, never thrown
    '/%',
    '/%E0%A4%A',
    '/%ZZ',
    '/%ED%A0%80',
    // dot segments that resolve to a protocol-relative path
    '/a/..//example.com',
    '/./..//example.com/x',
    // too many rounds of nesting
    `/%${'25'.repeat(8)}41`,
    // a lone "%" left over after one round
    '/%2541%25',
  ])('refuses %j', (value) => {
    expect(safeNextPath(value, BASE)).toBe('/');
  });

  it('allows eight rounds of nested escapes and no more', () => {
    // "%41" takes one round, each "25" one more
    expect(safeNextPath(`/%${'25'.repeat(7)}41`, BASE)).toBe(`/%${'25'.repeat(7)}41`);
    expect(safeNextPath(`/%${'25'.repeat(8)}41`, BASE)).toBe('/');
  });

  it.each([[undefined], [null], [42], [['/dashboard']], [{}]])('refuses the non-text %j', (value) => {
    expect(safeNextPath(value, BASE)).toBe('/');
  });

  it('works on the host scheme, whose origin is opaque', () => {
    expect(safeNextPath(`/c/${ID}/pos`, 'qalamor://localhost/signin?next=x')).toBe(`/c/${ID}/pos`);
    expect(safeNextPath('//other/pos', 'qalamor://localhost/signin')).toBe('/');
  });

  it('round-trips through the sign-in address', () => {
    const target = `/c/${ID}/invoices?status=draft`;
    const url = new URL(signInPathFor(target), BASE);
    expect(url.pathname).toBe('/signin');
    expect(safeNextPath(url.searchParams.get('next'), BASE)).toBe(target);
  });
});
