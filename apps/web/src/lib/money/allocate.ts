// Shares in whole fils. Products are taken as big integers because an amount
// and a weight of a billion fils each already pass what a double holds exactly.

function wholeFils(x: number): bigint {
  return Number.isFinite(x) && x > 0 ? BigInt(Math.round(x)) : 0n;
}

/**
 * Splits `amountFils` over `weights` (fils) in proportion, by largest remainder:
 * the fils left over go to the larger remainder, then the larger weight, then
 * the earlier line. The shares always sum to the amount; a weight below 0 counts as 0.
 */
export function allocateLargestRemainder(amountFils: number, weights: readonly number[]): number[] {
  const amount = wholeFils(amountFils);
  const ws = weights.map(wholeFils);
  const total = ws.reduce((a, w) => a + w, 0n);
  if (amount <= 0n || total <= 0n) return weights.map(() => 0);
  const parts = ws.map((w, i) => ({ i, w, share: (amount * w) / total, rest: (amount * w) % total }));
  let left = amount - parts.reduce((a, p) => a + p.share, 0n);
  const order = [...parts].sort((a, b) => cmp(b.rest, a.rest) || cmp(b.w, a.w) || a.i - b.i);
  for (const p of order) {
    if (left <= 0n) break;
    p.share += 1n;
    left -= 1n;
  }
  return parts.map((p) => Number(p.share));
}

function cmp(a: bigint, b: bigint): number {
  return a === b ? 0 : a < b ? -1 : 1;
}
