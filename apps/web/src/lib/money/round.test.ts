import { describe, expect, it } from 'vitest';
import { finiteOrNull, isZeroAmount, round3, roundHalfUp, toFils, toNumber } from './round';

describe('round3', () => {
  it.each([
    ['half up', 1.0005, 1.001],
    ['half away from zero below 0', -1.0005, -1.001],
    ['noise 1.0049999999', 1.0049999999999999, 1.005],
    ['0.1 + 0.2', 0.1 + 0.2, 0.3],
    ['6.67 × 0.15 (stored as 1.00049…)', 6.67 * 0.15, 1.001],
    ['below half a fils', 0.0004, 0],
    ['minus below half a fils is plain 0', -0.0004, 0],
    ['whole', 12, 12],
    ['large', 123456789.12345, 123456789.123],
    ['NaN', Number.NaN, 0],
    ['Infinity', Number.POSITIVE_INFINITY, 0],
  ])('%s', (_name, x, want) => {
    expect(Object.is(round3(x), want)).toBe(true);
  });
});

describe('toFils', () => {
  it.each([
    [1.0005, 1001],
    [-2.5, -2500],
    [10 / 3, 3333],
    [0.1 + 0.7, 800],
    [Number.NaN, 0],
  ])('%d → %i fils', (x, want) => {
    expect(toFils(x)).toBe(want);
  });
});

describe('toNumber and finiteOrNull', () => {
  it.each<[unknown, number, number | null]>([
    [12.5, 12.5, 12.5],
    ['12.5', 12.5, 12.5],
    ['', 0, null],
    ['  ', 0, null],
    [null, 0, null],
    [undefined, 0, null],
    ['abc', 0, null],
    [Number.NaN, 0, null],
    [Number.POSITIVE_INFINITY, 0, null],
    [true, 0, null],
    [{}, 0, null],
  ])('%j', (value, number, orNull) => {
    expect(toNumber(value)).toBe(number);
    expect(finiteOrNull(value)).toBe(orNull);
  });
});

describe('isZeroAmount', () => {
  it.each([
    [0, true],
    [0.0004, true],
    [-0.0005, true],
    [0.0005, true],
    [0.0006, false],
    [-0.001, false],
    [0.1 + 0.2 - 0.2995, true],
  ])('%d', (x, want) => {
    expect(isZeroAmount(x)).toBe(want);
  });
});

describe('roundHalfUp', () => {
  it.each([
    [-1.0005, 3, -1],
    [1.0005, 3, 1.001],
    [0.5005, 3, 0.501],
    [-0.05, 1, 0],
    [2.25, 1, 2.3],
  ])('%d at %i places', (x, places, want) => {
    expect(roundHalfUp(x, places)).toBe(want);
  });
});
