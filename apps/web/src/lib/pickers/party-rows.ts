// The rows of the party picker and the details of the closed field.
import type { PartyKind, PickerParty } from './party-chip';
import * as S from './strings';

export const PARTY_PAGE_SIZE = 20;

/** With an empty query a seed serves the rows (its first 20); otherwise null: the fetched list does. */
export function seedPartyRows<P extends PickerParty>(query: string, seed: readonly P[] | null | undefined): P[] | null {
  if (query.trim() !== '' || !seed || seed.length === 0) return null;
  return seed.slice(0, PARTY_PAGE_SIZE);
}

/** The second line of a party row: the phone, else the city. */
export function partyContact(party: PickerParty): string {
  return (party.phone ?? '').trim() || (party.city ?? '').trim();
}

/** Under the name in the closed field: "الرقم الضريبي N · phone", the parts there are. */
export function partyDetails(party: PickerParty): string {
  const parts: string[] = [];
  const tax = (party.tax_number ?? '').trim();
  if (tax !== '') parts.push(S.taxNumber(tax));
  const phone = (party.phone ?? '').trim();
  if (phone !== '') parts.push(phone);
  return parts.join(' · ');
}

/** The "more than 20" note: only for a fetched list with more pages, with an empty query. */
export function partyMoreNote(kind: PartyKind, query: string, fromSeed: boolean, hasMore: boolean): string | null {
  if (query.trim() !== '' || fromSeed || !hasMore) return null;
  return kind === 'customer' ? S.MORE_CUSTOMERS : S.MORE_SUPPLIERS;
}

/** "لا نتائج لـ «q»." or "لا نتائج.". */
export function partyEmptyText(query: string): string {
  const q = query.trim();
  return q === '' ? `${S.NO_RESULTS}.` : `${S.NO_RESULTS}${S.forQuery(q)}.`;
}
