import { describe, expect, it } from 'vitest';
import shared from '../../../../../fixtures/document_totals.json';
import { allocateLargestRemainder } from './allocate';

describe('allocateLargestRemainder', () => {
  // The cases the server must share out the same way.
  it.each(shared.allocate_largest_remainder as Array<[string, number, number[], number[]]>)('%s', (_name, amount, weights, want) => {
    const shares = allocateLargestRemainder(amount, weights);
    expect(shares).toEqual(want);
    if (amount > 0 && weights.some((w) => w > 0)) expect(shares.reduce((a, s) => a + s, 0)).toBe(amount);
  });
});
