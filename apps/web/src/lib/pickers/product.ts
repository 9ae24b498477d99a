// The product as the pickers read it.

export interface PickerProduct {
  id: string;
  name?: string | null;
  name_ar?: string | null;
  code?: string | null;
  barcode?: string | null;
  price?: unknown;
  /** "service" for services; anything else is goods. */
  type?: string | null;
  track_stock?: boolean | null;
  stock_qty?: unknown;
  is_active?: boolean | null;
}

const trimmed = (s: string | null | undefined) => (s ?? '').trim();

/** The Arabic name when there is one, else the name. */
export function productDisplayName(p: PickerProduct): string {
  return trimmed(p.name_ar) || trimmed(p.name);
}

/** The name beside an Arabic name that differs from it, else null. */
export function productSecondaryName(p: PickerProduct): string | null {
  const ar = trimmed(p.name_ar);
  const name = trimmed(p.name);
  return ar !== '' && name !== '' && ar !== name ? name : null;
}

export function isService(p: PickerProduct): boolean {
  return p.type === 'service';
}

/** Goods whose stock is tracked. */
export function tracksStock(p: PickerProduct): boolean {
  return !isService(p) && p.track_stock === true;
}

/** The list with each product once (by id), first occurrence kept. */
export function distinctProducts<P extends PickerProduct>(...lists: ReadonlyArray<readonly P[]>): P[] {
  return distinctUpTo(Infinity, ...lists);
}

/** The first `limit` products of the lists, each once (by id); the rest is not read. */
export function distinctUpTo<P extends PickerProduct>(limit: number, ...lists: ReadonlyArray<readonly P[]>): P[] {
  const seen = new Set<string>();
  const out: P[] = [];
  for (const list of lists) {
    for (const p of list) {
      if (out.length >= limit) return out;
      if (seen.has(p.id)) continue;
      seen.add(p.id);
      out.push(p);
    }
  }
  return out;
}
