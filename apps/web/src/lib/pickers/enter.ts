// Keyboard decisions of the product pickers. A scanner types a code and Enter,
// so Enter resolving the typed text by code is what makes scanning work.
import { exactCodeLookup } from './exact-code';
import { distinctProducts, type PickerProduct } from './product';
import { rankProducts } from './rank';

export interface EnterState<P> {
  /** The text in the search box now. */
  typed: string;
  /** The text the loaded list was asked for. */
  debounced: string;
  fetching: boolean;
  loaded: readonly P[];
  seed: readonly P[];
}

export type EnterAction<P> =
  | { kind: 'pick'; product: P }
  /** Ask the back end for `query` at once and pick from its reply (pickFromReply). */
  | { kind: 'fetch'; query: string }
  /** Pick the highlighted row, or the manual option when that is highlighted. */
  | { kind: 'highlighted' };

/** What Enter does in the line product picker. */
export function resolveEnter<P extends PickerProduct>(state: EnterState<P>): EnterAction<P> {
  const hit = exactCodeLookup(distinctProducts(state.loaded, state.seed), state.typed);
  if (hit) return { kind: 'pick', product: hit };
  if (state.typed.trim() !== '' && (state.debounced !== state.typed || state.fetching)) {
    return { kind: 'fetch', query: state.typed };
  }
  return { kind: 'highlighted' };
}

export interface ProductReply<P> {
  data: readonly P[];
  exact_match?: P | null;
}

/** The product a fresh reply gives for the typed text: its exact match, the exact code, else its best ranked; null leaves the picker open. */
export function pickFromReply<P extends PickerProduct>(typed: string, reply: ProductReply<P>): P | null {
  return reply.exact_match ?? exactCodeLookup(reply.data, typed) ?? rankProducts(typed, reply.data, 1)[0] ?? null;
}

/** The next highlighted row; the line picker wraps at both ends, the party picker and the free-text field stop. */
export function moveHighlight(index: number, count: number, step: number, wrap: boolean): number {
  if (count <= 0) return -1;
  const next = index < 0 && step > 0 ? 0 : index + step;
  if (wrap) return ((next % count) + count) % count;
  return Math.min(Math.max(next, 0), count - 1);
}

export interface KeyLike {
  key: string;
  ctrlKey?: boolean;
  altKey?: boolean;
  metaKey?: boolean;
}

/** A printable character without Ctrl, Alt or Meta: typing on the closed field opens the picker with it. */
export function opensPickerWith(event: KeyLike): string | null {
  if (event.ctrlKey || event.altKey || event.metaKey) return null;
  return [...event.key].length === 1 ? event.key : null;
}
