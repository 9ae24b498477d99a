// Dinar rounding. Every money figure goes through these so that a value typed
// as 1.0005 (stored as 1.00049999…) rounds the way the user reads it.

const SIGNIFICANT_DIGITS = 13;

/** Drops binary noise beyond 13 significant digits (1000.4999999999999 → 1000.5). */
export function cutNoise(x: number): number {
  return Number.isFinite(x) && x !== 0 ? Number(x.toPrecision(SIGNIFICANT_DIGITS)) : x;
}

// Whole fils, halves away from zero; 0 for anything that is not a finite number.
function signedFils(x: number): number {
  if (typeof x !== 'number' || !Number.isFinite(x)) return 0;
  const fils = Math.floor(cutNoise(Math.abs(x) * 1000) + 0.5);
  if (fils === 0) return 0;
  return x < 0 ? -fils : fils;
}

/** Three decimals, halves away from zero, after cutting floating-point noise. */
export function round3(x: number): number {
  return signedFils(x) / 1000;
}

/** The integer number of fils of round3(x). */
export function toFils(x: number): number {
  return signedFils(x);
}

/** Fils back to dinars. */
export function fromFils(fils: number): number {
  return fils / 1000;
}

/** A number, or 0 for anything that is not a finite number; numeric texts are read ("" and null give 0). */
export function toNumber(value: unknown): number {
  if (typeof value === 'number') return Number.isFinite(value) ? value : 0;
  if (typeof value === 'string' && value.trim() !== '') {
    const n = Number(value);
    return Number.isFinite(n) ? n : 0;
  }
  return 0;
}

/** A finite number or numeric text as a number; null when there is none. */
export function finiteOrNull(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value === 'string' && value.trim() !== '') {
    const n = Number(value);
    return Number.isFinite(n) ? n : null;
  }
  return null;
}

/** Amounts within half a fils of zero count as zero. */
export function isZeroAmount(x: number): boolean {
  // Compared in millionths so that 0.0005 itself is not tipped by noise.
  return !Number.isFinite(x) || Math.round(Math.abs(x) * 1_000_000) <= 500;
}

/** Half toward positive infinity at `decimals` places, after cutting noise: the display rounding. */
export function roundHalfUp(x: number, decimals: number): number {
  if (!Number.isFinite(x)) return 0;
  const scale = 10 ** decimals;
  const scaled = Math.floor(cutNoise(x * scale) + 0.5);
  return scaled === 0 ? 0 : scaled / scale;
}
