import { afterEach, describe, expect, it, vi } from 'vitest';
import { hasClientId, newId, uuidFromBytes } from './client-id';

const UUID4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

afterEach(() => vi.unstubAllGlobals());

describe('uuidFromBytes', () => {
  it.each([
    [new Uint8Array(16).fill(0xff), 'ffffffff-ffff-4fff-bfff-ffffffffffff'],
    [new Uint8Array(16).fill(0x00), '00000000-0000-4000-8000-000000000000'],
  ])('sets version 4 and variant 10', (bytes, want) => {
    expect(uuidFromBytes(bytes)).toBe(want);
  });

  it('refuses a wrong length', () => {
    expect(() => uuidFromBytes(new Uint8Array(15))).toThrow(RangeError);
  });
});

it('newId falls back to random bytes without randomUUID', () => {
  const real = globalThis.crypto;
  vi.stubGlobal('crypto', { getRandomValues: (a: Uint8Array) => real.getRandomValues(a) });
  const ids = new Set([newId(), newId(), newId()]);
  expect(ids.size).toBe(3);
  for (const id of ids) expect(id).toMatch(UUID4);
});

it('newId uses the platform UUID when there is one', () => {
  expect(newId()).toMatch(UUID4);
});

it.each([
  [{ id: 'a' }, true],
  [{ request_id: 'r' }, true],
  [{ id: '' }, false],
  [{ id: 7 }, false],
  [{ id: '', request_id: 'r' }, true],
  [{}, false],
  [null, false],
  ['id', false],
])('hasClientId(%j) = %s', (body, want) => {
  expect(hasClientId(body)).toBe(want);
});
