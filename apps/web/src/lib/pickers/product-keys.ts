// The search keys of a product, normalised once: products are read-only records
// (query answers and the form seed), so each one's keys are kept beside it for as
// long as the record lives, and each list's keys for as long as the list does.
// Ranking a keystroke then compares prepared texts only.
import { codeText, pickerText, wordSet } from './normalise';
import type { PickerProduct } from './product';

export interface ProductKeys {
  /** Code-normalised barcode and code. */
  barcode: string;
  code: string;
  /** Picker-normalised name, Arabic name and code. */
  name: string;
  nameAr: string;
  /** The non-empty ones of name, Arabic name and code, as the prefix and "contains" rules read them. */
  texts: readonly string[];
  nameWords: ReadonlySet<string>;
  nameArWords: ReadonlySet<string>;
}

const byProduct = new WeakMap<PickerProduct, ProductKeys>();
const byList = new WeakMap<readonly PickerProduct[], readonly ProductKeys[]>();

function makeKeys(p: PickerProduct): ProductKeys {
  const name = pickerText(p.name);
  const nameAr = pickerText(p.name_ar);
  return {
    barcode: codeText(p.barcode),
    code: codeText(p.code),
    name,
    nameAr,
    texts: [name, nameAr, pickerText(p.code)].filter((t) => t !== ''),
    nameWords: wordSet(p.name),
    nameArWords: wordSet(p.name_ar),
  };
}

/** The product's keys, made on first use. */
export function productKeys(p: PickerProduct): ProductKeys {
  let keys = byProduct.get(p);
  if (!keys) {
    keys = makeKeys(p);
    byProduct.set(p, keys);
  }
  return keys;
}

/** The keys of every product of a list, in its order; the same list gives the same array. */
export function prepareProducts(list: readonly PickerProduct[]): readonly ProductKeys[] {
  let keys = byList.get(list);
  if (!keys) {
    keys = list.map(productKeys);
    byList.set(list, keys);
  }
  return keys;
}
