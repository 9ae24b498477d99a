import { describe, expect, it } from 'vitest';
import { firstPageToWarm } from './warm-first-page';

const ID = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';

describe('firstPageToWarm', () => {
  it.each([
    ['/view/invoice/tok', '', true, { kind: 'none' }],
    ['/register', '', false, { kind: 'none' }],
    ['/invite', '?t=1', false, { kind: 'none' }],
    ['/forgot-password', '', false, { kind: 'none' }],
    ['/auth/handoff', '', false, { kind: 'none' }],
    ['/c/acme', '', false, { kind: 'none' }],
    ['/c/acme/', '', true, { kind: 'none' }],
    ['/signin', '?next=%2F', true, { kind: 'signin' }],
    [`/c/${ID}/invoices`, '', false, { kind: 'signin' }],
    [`/c/${ID}/invoices`, '?status=draft', true, { kind: 'path', path: `/c/${ID}/invoices?status=draft` }],
    [`/c/${ID}`, '', true, { kind: 'path', path: `/c/${ID}` }],
    ['/', '', true, { kind: 'path', path: '/c/_/dashboard' }],
    ['/invoices', '?status=draft', true, { kind: 'path', path: '/c/_/invoices?status=draft' }],
  ])('%s%s with a session held %s warms %j', (pathname, search, held, want) => {
    expect(firstPageToWarm(pathname, search, held)).toEqual(want);
  });
});
