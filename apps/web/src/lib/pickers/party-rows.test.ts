import { describe, expect, it } from 'vitest';
import type { PickerParty } from './party-chip';
import { partyContact, partyDetails, partyEmptyText, partyMoreNote, seedPartyRows } from './party-rows';

const party = (n: number): PickerParty => ({ id: `c${n}`, name: `عميل ${n}` });

describe('party rows', () => {
  it('a seed of 30 serves an empty query with 20 rows and no more note', () => {
    const seed = Array.from({ length: 30 }, (_, i) => party(i));
    expect(seedPartyRows('', seed)?.length).toBe(20);
    expect(seedPartyRows('عم', seed)).toBeNull();
    expect(seedPartyRows('', [])).toBeNull();
    expect(partyMoreNote('customer', '', true, true)).toBeNull();
  });

  it.each<[string, 'customer' | 'supplier', string, boolean, string | null]>([
    ['customers with more pages', 'customer', '', true, 'يوجد أكثر من 20 عميلاً: اكتب للبحث في الجميع.'],
    ['suppliers with more pages', 'supplier', ' ', true, 'يوجد أكثر من 20 مورداً: اكتب للبحث في الجميع.'],
    ['a typed query', 'customer', 'س', true, null],
    ['one page only', 'customer', '', false, null],
  ])('more note: %s', (_name, kind, query, hasMore, want) => {
    expect(partyMoreNote(kind, query, false, hasMore)).toBe(want);
  });

  it.each<[PickerParty, string, string]>([
    [{ id: '1', name: 'x', phone: ' 0791234567 ', city: 'عمّان', tax_number: '12345' }, '0791234567', 'الرقم الضريبي 12345 · 0791234567'],
    [{ id: '2', name: 'x', phone: '', city: 'إربد' }, 'إربد', ''],
    [{ id: '3', name: 'x', tax_number: '9' }, '', 'الرقم الضريبي 9'],
  ])('contact and details of %j', (p, contact, details) => {
    expect(partyContact(p)).toBe(contact);
    expect(partyDetails(p)).toBe(details);
  });

  it('says there are no results, for the query when there is one', () => {
    expect(partyEmptyText('')).toBe('لا نتائج.');
    expect(partyEmptyText(' سامر ')).toBe('لا نتائج لـ «سامر».');
  });
});
