// A typed or scanned code that names exactly one product.
import { codeText } from './normalise';
import type { PickerProduct } from './product';
import { prepareProducts, type ProductKeys } from './product-keys';

/**
 * The one product whose barcode, else whose code, equals the text. A barcode
 * shared by several products names none of them, and codes are then not consulted.
 */
export function exactCodeLookup<P extends PickerProduct>(list: readonly P[], text: string): P | null {
  const code = codeText(text);
  if (code === '') return null;
  const keys = prepareProducts(list);
  const barcode = onlyIndex(keys, (k) => k.barcode === code);
  if (barcode !== 'none') return barcode === 'several' ? null : (list[barcode] ?? null);
  const byCode = onlyIndex(keys, (k) => k.code === code);
  return typeof byCode === 'number' ? (list[byCode] ?? null) : null;
}

// The index of the one key that matches, or whether none or several do.
function onlyIndex(keys: readonly ProductKeys[], match: (k: ProductKeys) => boolean): number | 'none' | 'several' {
  let found: number | 'none' = 'none';
  for (let i = 0; i < keys.length; i++) {
    if (!match(keys[i]!)) continue;
    if (found !== 'none') return 'several';
    found = i;
  }
  return found;
}
