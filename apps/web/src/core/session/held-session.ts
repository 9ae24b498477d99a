// The identity session held in memory for this page life. The host's secure
// store is its only persistent home; boot reads it from there once. Every
// write bumps the generation, so a boot read that answers after a newer
// session was set cannot overwrite it.

let held: string | null = null;
let generation = 0;

export function getHeldSession(): string | null {
  return held;
}

export function isSessionHeld(): boolean {
  return held !== null;
}

export function heldSessionGeneration(): number {
  return generation;
}

/** A new session (or null after sign-out) from this page: bumps the generation. */
export function setHeldSession(value: string | null): void {
  generation += 1;
  held = value;
}

/**
 * Takes the stored session read at boot, unless a write happened since the
 * read began (`generationAtStart`). True when it was taken.
 */
export function acceptStoredSession(value: string, generationAtStart: number): boolean {
  if (generation !== generationAtStart) return false;
  held = value;
  return true;
}

/** Forgets the session; for tests. */
export function resetHeldSession(): void {
  held = null;
  generation = 0;
}
