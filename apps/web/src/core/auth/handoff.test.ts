import { describe, expect, it } from 'vitest';
import { acceptsHandoffState, constantTimeEqual, makeHandoffState, parseHandoffFragment, toLiveAddress } from './handoff';

const HASH = 'a'.repeat(56);
const STATE = 'Ab_-'.repeat(8);
const NOW = 1_800_000_000_000;

describe('makeHandoffState', () => {
  it('is 24 bytes in URL-safe base64 without padding: 32 characters', () => {
    const state = makeHandoffState((b) => b.fill(0xfb));
    expect(state).toHaveLength(32);
    expect(state).toMatch(/^[A-Za-z0-9_-]{32}$/);
    expect(state).toContain('-');
    expect(makeHandoffState()).not.toBe(makeHandoffState());
  });
});

describe('parseHandoffFragment', () => {
  it.each([
    [
      `#token_hash=${HASH}&type=magiclink&state=${STATE}&next=switch`,
      { tokenHash: HASH, type: 'magiclink', state: STATE, next: '/switch' },
    ],
    [`token_hash=${HASH}&type=magiclink`, { tokenHash: HASH, type: 'magiclink', state: null, next: null }],
    [`#token_hash=${HASH}&type=magiclink&state=short&next=other`, { tokenHash: HASH, type: 'magiclink', state: null, next: null }],
    [`#token_hash=${'a'.repeat(39)}&type=magiclink`, null],
    [`#token_hash=${'a'.repeat(129)}&type=magiclink`, null],
    [`#token_hash=${'A'.repeat(56)}&type=magiclink`, null],
    [`#token_hash=${HASH}&type=recovery`, null],
    ['', null],
  ])('%s', (fragment, want) => {
    expect(parseHandoffFragment(fragment)).toEqual(want);
  });
});

describe('acceptsHandoffState', () => {
  const stored = (s: string, t: number) => JSON.stringify({ s, t });
  it.each([
    ['a fresh equal state', stored(STATE, NOW - 1000), STATE, true],
    ['exactly 120 s old', stored(STATE, NOW - 120_000), STATE, true],
    ['older than 120 s', stored(STATE, NOW - 120_001), STATE, false],
    ['from the future', stored(STATE, NOW + 1), STATE, false],
    ['a different state', stored(STATE, NOW), STATE.replace('A', 'B'), false],
    ['no stored state (a new window)', null, STATE, false],
    ['no state in the link', stored(STATE, NOW), null, false],
    ['unreadable', '{"s":', STATE, false],
    ['a time that is text', JSON.stringify({ s: STATE, t: String(NOW) }), STATE, false],
  ])('%s', (_label, json, link, want) => {
    expect(acceptsHandoffState(json, link, NOW)).toBe(want);
  });

  it('compares equal-length texts whole', () => {
    expect(constantTimeEqual('abc', 'abc')).toBe(true);
    expect(constantTimeEqual('abc', 'abd')).toBe(false);
    expect(constantTimeEqual('abc', 'abcd')).toBe(false);
  });
});

describe('toLiveAddress', () => {
  const base = 'https://app.example.test';
  it.each([
    [`${base}/auth/handoff#token_hash=${HASH}&type=magiclink`, `${base}/auth/handoff#token_hash=${HASH}&type=magiclink&state=${STATE}`],
    [`https://evil.example/auth/handoff#token_hash=${HASH}&type=magiclink`, null],
    [`${base}/auth/other#token_hash=${HASH}&type=magiclink`, null],
    [`${base}/auth/handoff?x=1#token_hash=${HASH}&type=magiclink`, null],
    [`${base}/auth/handoff#token_hash=${HASH}&type=magiclink&state=${STATE}`, null],
    [`${base}/auth/handoff#type=magiclink`, null],
    [`https://user:pw@app.example.test/auth/handoff#token_hash=${HASH}&type=magiclink`, null],
    [42, null],
  ])('%s', (url, want) => {
    expect(toLiveAddress(url, base, STATE)).toBe(want);
  });
});
