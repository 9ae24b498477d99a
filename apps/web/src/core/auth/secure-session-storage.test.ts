import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CLEAR_PENDING_KEY, trackStartupClear } from '@/core/session/clear-pending';
import { acceptStoredSession, getHeldSession, heldSessionGeneration, resetHeldSession } from '@/core/session/held-session';
import { deferred } from '@/lib/api/testing/fetch-stub';
import { createSecureSessionStorage, SESSION_STORAGE_KEY, type SecureStoreHost } from './secure-session-storage';
import { HOST_CLEAR_FAILED_AR, HOST_STORE_FAILED_AR } from './strings';

type Call = [string, object | undefined];

/** A host whose answers the test gives, one command at a time. */
function controlledHost() {
  const calls: Call[] = [];
  const pending: Array<ReturnType<typeof deferred<unknown>>> = [];
  const host: SecureStoreHost = {
    isDesktop: () => true,
    invoke: (cmd, args) => {
      calls.push([cmd, args]);
      const answer = deferred<unknown>();
      pending.push(answer);
      return answer.promise;
    },
  };
  return { host, calls, pending };
}

/** A host that answers every command at once, failing the ones named. */
function answeringHost(failing: Record<string, unknown> = {}) {
  const calls: Call[] = [];
  const host: SecureStoreHost = {
    isDesktop: () => true,
    invoke: async (cmd, args) => {
      calls.push([cmd, args]);
      if (cmd in failing) throw failing[cmd];
      return null;
    },
  };
  return { host, calls };
}

beforeEach(() => {
  resetHeldSession();
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(() => {
  localStorage.clear();
});

describe('secure session storage', () => {
  it('keeps the session in memory and sends it to the host, never to browser storage', async () => {
    const { host, calls } = answeringHost();
    const storage = createSecureSessionStorage({ host, showError: vi.fn() });
    storage.setItem(SESSION_STORAGE_KEY, '{"access_token":"a"}');
    storage.setItem(`${SESSION_STORAGE_KEY}-code-verifier`, 'v');
    expect(storage.getItem(SESSION_STORAGE_KEY)).toBe('{"access_token":"a"}');
    expect(storage.getItem(`${SESSION_STORAGE_KEY}-code-verifier`)).toBe('v');
    await storage.hostSettled();
    expect(calls).toEqual([['secure_session_set', { value: '{"access_token":"a"}' }]]);
    expect(localStorage.length).toBe(0);
    expect(sessionStorage.length).toBe(0);

    storage.removeItem(SESSION_STORAGE_KEY);
    await storage.hostSettled();
    expect(storage.getItem(SESSION_STORAGE_KEY)).toBeNull();
    expect(calls.at(-1)).toEqual(['secure_session_clear', undefined]);
  });

  it('bumps the write generation, so a boot read answering after a sign-in is dropped', () => {
    const { host } = answeringHost();
    const storage = createSecureSessionStorage({ host, showError: vi.fn() });
    const readStart = heldSessionGeneration();
    storage.setItem(SESSION_STORAGE_KEY, '{"newer":true}');
    expect(acceptStoredSession('{"older":true}', readStart)).toBe(false);
    expect(storage.getItem(SESSION_STORAGE_KEY)).toBe('{"newer":true}');

    const afterRemove = heldSessionGeneration();
    storage.removeItem(SESSION_STORAGE_KEY);
    expect(acceptStoredSession('{"stale":true}', afterRemove)).toBe(false);
    expect(getHeldSession()).toBeNull();
  });

  it('sends host writes one at a time, in order, skipping those a newer write replaced', async () => {
    const { host, calls, pending } = controlledHost();
    const storage = createSecureSessionStorage({ host, showError: vi.fn() });
    storage.setItem(SESSION_STORAGE_KEY, 'A');
    await vi.waitFor(() => expect(calls).toHaveLength(1));
    // While "A" is on its way: a refresh, then a sign-out. Nothing more goes out until "A" is answered.
    storage.setItem(SESSION_STORAGE_KEY, 'B');
    storage.removeItem(SESSION_STORAGE_KEY);
    await Promise.resolve();
    expect(calls).toEqual([['secure_session_set', { value: 'A' }]]);
    pending[0]!.resolve(null);
    await vi.waitFor(() => expect(calls).toHaveLength(2));
    // "B" was replaced before its turn: the clear is the last word, so no session outlives the sign-out.
    expect(calls[1]).toEqual(['secure_session_clear', undefined]);
    pending[1]!.resolve(null);
    await storage.hostSettled();
    expect(calls).toHaveLength(2);
  });

  it('tells once per page life when the host cannot store the session, and keeps it in memory', async () => {
    const showError = vi.fn();
    const { host } = answeringHost({ secure_session_set: 'keystore: locked' });
    const storage = createSecureSessionStorage({ host, showError });
    storage.setItem(SESSION_STORAGE_KEY, 'one');
    await storage.hostSettled();
    storage.setItem(SESSION_STORAGE_KEY, 'two');
    await storage.hostSettled();
    expect(showError.mock.calls).toEqual([[HOST_STORE_FAILED_AR]]);
    expect(storage.getItem(SESSION_STORAGE_KEY)).toBe('two');
  });

  it('says so and leaves a mark for the next start when the host cannot delete the session', async () => {
    const showError = vi.fn();
    const failing = { secure_session_clear: { code: 'io', detail: 'denied' } } as Record<string, unknown>;
    const { host } = answeringHost(failing);
    const storage = createSecureSessionStorage({ host, showError });
    storage.setItem(SESSION_STORAGE_KEY, 'held');
    storage.removeItem(SESSION_STORAGE_KEY);
    await storage.hostSettled();
    expect(showError).toHaveBeenCalledWith(HOST_CLEAR_FAILED_AR);
    expect(localStorage.getItem(CLEAR_PENDING_KEY)).toBe('1');
    expect(storage.getItem(SESSION_STORAGE_KEY)).toBeNull();

    // A later clear that works, or a new session that is stored, makes the mark moot.
    delete failing.secure_session_clear;
    storage.removeItem(SESSION_STORAGE_KEY);
    await storage.hostSettled();
    expect(localStorage.getItem(CLEAR_PENDING_KEY)).toBeNull();
  });

  it('keeps the session in memory only outside the host', async () => {
    const invoke = vi.fn();
    const storage = createSecureSessionStorage({ host: { isDesktop: () => false, invoke }, showError: vi.fn() });
    storage.setItem(SESSION_STORAGE_KEY, 'memory');
    storage.removeItem(SESSION_STORAGE_KEY);
    storage.setItem(SESSION_STORAGE_KEY, 'again');
    await storage.hostSettled();
    expect(invoke).not.toHaveBeenCalled();
    expect(storage.getItem(SESSION_STORAGE_KEY)).toBe('again');
    expect(localStorage.length + sessionStorage.length).toBe(0);
  });

  it('holds a new session back until a start-up clear still on its way has been answered', async () => {
    const startup = deferred<unknown>();
    trackStartupClear(startup.promise);
    const { host, calls } = answeringHost();
    const storage = createSecureSessionStorage({ host, showError: vi.fn() });
    storage.setItem(SESSION_STORAGE_KEY, 'signed in meanwhile');
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(calls).toEqual([]);
    startup.reject('io: busy');
    await storage.hostSettled();
    expect(calls).toEqual([['secure_session_set', { value: 'signed in meanwhile' }]]);
    trackStartupClear(Promise.resolve());
  });
});
