import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getHeldSession, resetHeldSession, setHeldSession } from '@/core/session/held-session';
import { json, stubFetch } from '@/lib/api/testing/fetch-stub';
import {
  accessToken,
  changePassword,
  hasIdentityClient,
  resetIdentitySession,
  sessionAccount,
  signInWithPassword,
  signOutSession,
  subscribeUser,
} from './identity-session';
import { PASSWORD_CHANGE_ERROR_AR } from './strings';
import { installFakeIdentity } from './testing/fake-identity';

const USER = () => ({ id: '479917a1-d90d-4c13-858a-f07175e91295', email: 'owner@alnoor.example', password: 'old-pass-1' });

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(async () => {
  await resetIdentitySession();
  resetHeldSession();
  localStorage.clear();
  sessionStorage.clear();
  vi.unstubAllGlobals();
});

describe('identity session', () => {
  it('answers the token and the account with nothing, without making a client, while nothing is held', async () => {
    const requests = stubFetch(() => json(500));
    expect(await accessToken()).toBeNull();
    expect(await sessionAccount()).toBeNull();
    expect(hasIdentityClient()).toBe(false);
    expect(requests).toEqual([]);
  });

  it('reads the token and the account of a session held at start', async () => {
    const user = USER();
    const identity = installFakeIdentity([user]);
    await signInWithPassword(user.email, user.password);
    const held = getHeldSession();
    await resetIdentitySession();
    setHeldSession(held);
    expect(await accessToken()).toBe(identity.tokenOf(1));
    expect(await sessionAccount()).toEqual({ email: user.email, emailVerified: true });
  });

  it('ends the session on this device even when the identity service cannot be reached', async () => {
    const user = USER();
    const identity = installFakeIdentity([user]);
    await signInWithPassword(user.email, user.password);
    const seen: unknown[] = [];
    subscribeUser((u) => seen.push(u));
    vi.spyOn(console, 'error').mockImplementation(() => {});
    stubFetch(() => Promise.reject(new TypeError('Failed to fetch')));
    await signOutSession({ forced: true });
    expect(getHeldSession()).toBeNull();
    expect(seen.at(-1)).toBeNull();
    expect(await accessToken()).toBeNull();
    expect(identity.revoked.size).toBe(0);
  });
});

describe('changePassword', () => {
  it('checks the current password with a second client, so the session here stays the same', async () => {
    const user = USER();
    const identity = installFakeIdentity([user]);
    await signInWithPassword(user.email, user.password);
    const held = getHeldSession();
    const seen: unknown[] = [];
    subscribeUser((u) => seen.push(u));

    expect(await changePassword('old-pass-1', 'new-pass-2')).toEqual({ ok: true, othersSignedOut: true });
    // The check made session 2 and ended it at once; session 1 is still the one held here.
    expect(identity.revoked.has(2)).toBe(true);
    expect(identity.revoked.has(1)).toBe(false);
    const put = identity.requests.find((r) => r.method === 'PUT');
    expect(put?.headers.get('authorization')).toBe(`Bearer ${identity.tokenOf(1)}`);
    expect(identity.identityCalls()).toContain('POST /auth/v1/logout?scope=others');
    expect(JSON.parse(getHeldSession()!).access_token).toBe(JSON.parse(held!).access_token);
    expect(seen.filter((u) => u === null)).toEqual([]);
    expect(user.password).toBe('new-pass-2');
  });

  it.each([
    ['a wrong current password', 'not-it', 'new-pass-2', PASSWORD_CHANGE_ERROR_AR.wrongCurrent],
    ['the same password', 'old-pass-1', 'old-pass-1', PASSWORD_CHANGE_ERROR_AR.samePassword],
  ])('tells %s', async (_label, current, next, text) => {
    const user = USER();
    installFakeIdentity([user]);
    await signInWithPassword(user.email, user.password);
    expect(await changePassword(current, next)).toEqual({ ok: false, text });
  });

  it('says the session ended when there is none', async () => {
    expect(await changePassword('a', 'b')).toEqual({ ok: false, text: PASSWORD_CHANGE_ERROR_AR.sessionGone });
  });
});
