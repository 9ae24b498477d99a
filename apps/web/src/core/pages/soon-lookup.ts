// ComingSoon names the screen from the navigation catalogue, which the shell
// owns; the shell registers its lookup here so the page kit does not depend on it.

export interface SoonEntry {
  readonly label: string;
  readonly group?: string;
}

export type SoonLookup = (id: string) => SoonEntry | undefined;

let lookup: SoonLookup = () => undefined;

/** Registers the catalogue lookup; returns a function that removes it. */
export function setSoonLookup(next: SoonLookup): () => void {
  lookup = next;
  return () => {
    if (lookup === next) lookup = () => undefined;
  };
}

export function findSoonEntry(id: string): SoonEntry | undefined {
  try {
    return lookup(id);
  } catch (e) {
    console.error('qalamor: navigation lookup failed', e);
    return undefined;
  }
}
