import { describe, expect, it } from 'vitest';
import { companyHref, companyRelativePath } from './company-href';

const ID = '0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b';

describe('companyHref', () => {
  it.each([
    ['/invoices/new', ID, `/c/${ID}/invoices/new`],
    ['/invoices?status=draft', ID, `/c/${ID}/invoices?status=draft`],
    ['/', ID, `/c/${ID}/`],
    [`/c/${ID}/pos`, ID, `/c/${ID}/pos`],
    ['/signin?next=%2F', ID, '/signin?next=%2F'],
    ['https://qalamor.app/help', ID, 'https://qalamor.app/help'],
    ['mailto:x@example.com', ID, 'mailto:x@example.com'],
    ['/invoices', undefined, '/invoices'],
  ])('%s in %s is %s', (path, company, want) => {
    expect(companyHref(path, company)).toBe(want);
  });
});

describe('companyRelativePath', () => {
  it.each([
    [`/c/${ID}/inventory/transfer`, '/inventory/transfer'],
    [`/c/${ID}`, '/'],
    [`/c/${ID}/`, '/'],
    ['/signin', '/signin'],
    ['', '/'],
  ])('%s is %s', (path, want) => {
    expect(companyRelativePath(path)).toBe(want);
  });
});
