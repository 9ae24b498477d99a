import { expect, it } from 'vitest';
import { compareVersions } from './compare-versions';

it.each([
  ['1.10.0', '1.9.3', 1],
  ['1.9.3', '1.10.0', -1],
  ['v2.0.0-beta', '2.0.0', 0],
  ['2.0.0+build.7', 'v2.0.0', 0],
  ['1.2', '1.2.0', 0],
  [' 0.2.0 ', '0.1.9', 1],
  ['0.1.0', '0.1.1', -1],
  ['2.0.0', '10.0.0', -1],
  ['1.0.0.0', '0.9.0', 0],
  ['1.0.x', '0.9.0', 0],
  ['', '0.1.0', 0],
  ['1234567890.0.0', '1.0.0', 0],
])('compareVersions(%j, %j) is %i', (a, b, want) => {
  expect(compareVersions(a, b)).toBe(want);
});
