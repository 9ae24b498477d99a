import { describe, expect, it } from 'vitest';
import { allocateLargestRemainder } from './allocate';

describe('allocateLargestRemainder', () => {
  it.each<[string, number, number[], number[]]>([
    ['equal weights: the first line wins the tie', 10000, [10000, 10000, 10000], [3334, 3333, 3333]],
    ['equal remainders: the larger weight first', 2, [2, 7, 1], [0, 2, 0]],
    ['remainders first', 10, [1, 1, 1], [4, 3, 3]],
    ['larger remainder beats larger weight', 5, [3, 4], [2, 3]],
    ['a zero weight gets nothing', 7, [0, 5, 5], [0, 4, 3]],
    ['no amount', 0, [1, 2], [0, 0]],
    ['no weight', 5, [0, 0], [0, 0]],
    ['negative weight counts as 0', 5, [-3, 2], [0, 5]],
    ['no lines', 5, [], []],
    ['products beyond exact doubles', 1e12 + 1, [1e12, 1e12, 1e12], [333_333_333_334, 333_333_333_334, 333_333_333_333]],
  ])('%s', (_name, amount, weights, want) => {
    const shares = allocateLargestRemainder(amount, weights);
    expect(shares).toEqual(want);
    if (amount > 0 && weights.some((w) => w > 0)) expect(shares.reduce((a, s) => a + s, 0)).toBe(amount);
  });
});
