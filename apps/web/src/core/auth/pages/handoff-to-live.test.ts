import { afterEach, describe, expect, it, vi } from 'vitest';
import { HANDOFF_STATE_KEY, HANDOFF_TO_LIVE_KEY } from '../handoff';
import { beginHandoff } from './handoff-begin-page';
import { prepareToLive, type ToLiveDeps } from './handoff-to-live-page';

// The repository's settings name no current system; these cases need one.
vi.mock('@/lib/core/config', async (importOriginal) => {
  const actual = await importOriginal<typeof import('@/lib/core/config')>();
  return { ...actual, config: Object.freeze({ ...actual.config, currentSystemUrl: 'http://127.0.0.1:8787' }) };
});

const NOW = 1_800_000_000_000;
const BASE = 'https://app.example.test';
const STATE = 'Zx9_'.repeat(8);
const HASH = 'ab12'.repeat(14);

function deps(answer: unknown, overrides: Partial<ToLiveDeps> = {}) {
  const fetch = vi.fn(async () => new Response(JSON.stringify(answer), { status: 200, headers: { 'content-type': 'application/json' } }));
  return { fetch, deps: { now: () => NOW, token: async () => 'token-1', fetch, base: BASE, ...overrides } as ToLiveDeps };
}

afterEach(() => {
  sessionStorage.clear();
});

describe('prepareToLive', () => {
  const good = { url: `${BASE}/auth/handoff#token_hash=${HASH}&type=magiclink` };

  it('asks the current system with the bearer token and appends the state to its link', async () => {
    sessionStorage.setItem(HANDOFF_TO_LIVE_KEY, String(NOW - 1_000));
    const { fetch, deps: d } = deps(good);
    expect(await prepareToLive(`#state=${STATE}`, d)).toEqual({ kind: 'leave', address: `${good.url}&state=${STATE}` });
    expect(fetch).toHaveBeenCalledWith(`${BASE}/api/v1-handoff`, {
      method: 'POST',
      headers: { Accept: 'application/json', Authorization: 'Bearer token-1' },
    });
    expect(sessionStorage.getItem(HANDOFF_TO_LIVE_KEY)).toBeNull();
  });

  it.each([
    ['without a start mark', null, `#state=${STATE}`, good, {}, 'alone'],
    ['with a start mark over 120 s old', NOW - 120_001, `#state=${STATE}`, good, {}, 'alone'],
    ['with a start mark from the future', NOW + 1, `#state=${STATE}`, good, {}, 'alone'],
    ['without a state', NOW, '', good, {}, 'failed'],
    ['without a token', NOW, `#state=${STATE}`, good, { token: async () => null }, 'failed'],
    [
      'with a link to another origin',
      NOW,
      `#state=${STATE}`,
      { url: `https://evil.example/auth/handoff#token_hash=${HASH}&type=magiclink` },
      {},
      'failed',
    ],
    ['with a link that already has a state', NOW, `#state=${STATE}`, { url: `${good.url}&state=${STATE}` }, {}, 'failed'],
    [
      'when the request fails',
      NOW,
      `#state=${STATE}`,
      good,
      { fetch: async () => Promise.reject(new TypeError('Failed to fetch')) },
      'failed',
    ],
  ] as const)('is %s', async (_label, mark, fragment, answer, overrides, want) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    if (mark !== null) sessionStorage.setItem(HANDOFF_TO_LIVE_KEY, String(mark));
    const { deps: d } = deps(answer, overrides as Partial<ToLiveDeps>);
    expect((await prepareToLive(fragment, d)).kind).toBe(want);
  });
});

describe('beginHandoff', () => {
  it('stores a fresh state and asks the current system for it', () => {
    const address = beginHandoff('switch', NOW);
    const stored = JSON.parse(sessionStorage.getItem(HANDOFF_STATE_KEY)!) as { s: string; t: number };
    expect(stored.t).toBe(NOW);
    expect(stored.s).toMatch(/^[A-Za-z0-9_-]{32}$/);
    expect(address).toMatch(new RegExp(`/api/v2-handoff\\?state=${stored.s}&next=switch$`));
  });

  it('keeps only "switch" as next', () => {
    expect(beginHandoff('https://evil.example', NOW)).not.toContain('next=');
  });
});
