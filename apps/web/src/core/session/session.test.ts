import { afterEach, describe, expect, it, vi } from 'vitest';
import { ACTIVE_COMPANY_KEY, pickActiveCompany, readActiveCompanyId, storeActiveCompanyId } from './active-company';
import { getAuthState, resetAuthState, setAuthState, subscribeAuthState } from './auth-state';
import { acceptStoredSession, getHeldSession, heldSessionGeneration, resetHeldSession, setHeldSession } from './held-session';

afterEach(() => {
  resetAuthState();
  resetHeldSession();
  localStorage.clear();
});

describe('pickActiveCompany', () => {
  const companies = [{ id: 'a' }, { id: 'b' }];
  it.each([
    ['b', 'b'],
    ['gone', 'a'],
    [null, 'a'],
  ])('remembered %j picks %j', (remembered, want) => {
    expect(pickActiveCompany(companies, remembered)?.id).toBe(want);
  });

  it('has none without companies', () => {
    expect(pickActiveCompany([], 'a')).toBeNull();
  });
});

describe('active company storage', () => {
  it('round-trips under its key', () => {
    storeActiveCompanyId('b');
    expect(localStorage.getItem(ACTIVE_COMPANY_KEY)).toBe('b');
    expect(readActiveCompanyId()).toBe('b');
  });

  it('ignores storage that throws', () => {
    const refused = () => {
      throw new DOMException('denied', 'SecurityError');
    };
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(refused);
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(refused);
    expect(() => storeActiveCompanyId('b')).not.toThrow();
    expect(readActiveCompanyId()).toBeNull();
  });
});

describe('auth state', () => {
  it('tells listeners only about real changes', () => {
    const listener = vi.fn();
    subscribeAuthState(listener);
    setAuthState({ status: 'signed_in', userId: 'u1' });
    const first = getAuthState();
    setAuthState({ status: 'signed_in', userId: 'u1' });
    expect(getAuthState()).toBe(first);
    setAuthState({ status: 'signed_in', userId: 'u2' });
    setAuthState({ status: 'signed_out' });
    expect(listener).toHaveBeenCalledTimes(3);
  });
});

describe('held session', () => {
  it('takes the stored session only when nothing was written since the read began', () => {
    const before = heldSessionGeneration();
    expect(acceptStoredSession('stored', before)).toBe(true);
    expect(getHeldSession()).toBe('stored');

    const readStart = heldSessionGeneration();
    setHeldSession('fresh');
    expect(acceptStoredSession('stale', readStart)).toBe(false);
    expect(getHeldSession()).toBe('fresh');
  });
});
