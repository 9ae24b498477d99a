// A typed or scanned code that names exactly one product.
import { codeText } from './normalise';
import type { PickerProduct } from './product';

function only<P>(matches: P[]): P | null {
  return matches.length === 1 ? (matches[0] ?? null) : null;
}

/**
 * The one product whose barcode, else whose code, equals the text. A barcode
 * shared by several products names none of them, and codes are then not consulted.
 */
export function exactCodeLookup<P extends PickerProduct>(list: readonly P[], text: string): P | null {
  const code = codeText(text);
  if (code === '') return null;
  const byBarcode = list.filter((p) => codeText(p.barcode) === code);
  if (byBarcode.length > 0) return only(byBarcode);
  return only(list.filter((p) => codeText(p.code) === code));
}
