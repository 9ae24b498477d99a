// Notes of the line product picker's list.
import { isService, type PickerProduct } from './product';
import { suggestionList } from './rank';
import * as S from './strings';

export const LINE_PICKER_LIMIT = 50;
export const FREE_TEXT_LIMIT = 12;

/** Shown when 50 rows are listed or the fetched list has more pages. */
export function productLimitNote(shown: number, hasMore: boolean): string | null {
  return shown >= LINE_PICKER_LIMIT || hasMore ? S.FIRST_50_NOTE : null;
}

/** The empty list: for a typed query, else a company without products yet. */
export function productEmptyText(query: string): string {
  const q = query.trim();
  return q === '' ? S.NO_PRODUCTS_YET : S.noProductMatch(q);
}

/** The free-text field's empty list. */
export function freeTextEmptyText(query: string): string {
  return query.trim() === '' ? S.FREE_TEXT_NO_PRODUCTS : S.FREE_TEXT_NO_MATCH;
}

/** The free-text field's rows: the suggestion list, goods only when services are not offered, at most 12. */
export function freeTextSuggestions<P extends PickerProduct>(
  query: string,
  list: readonly P[],
  exact: P | null | undefined,
  offerServices: boolean,
): P[] {
  const allowed = (p: P) => offerServices || !isService(p);
  return suggestionList(query, list.filter(allowed), exact && allowed(exact) ? exact : null, FREE_TEXT_LIMIT);
}
