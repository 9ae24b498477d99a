import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost, removeFakeHost } from '@/lib/host/testing';
import { createUpdateStore } from './update-store';

interface Deferred {
  resolve(value: unknown): void;
  reject(error: unknown): void;
}

/** A host whose update commands answer only when the test says so. */
function pendingHost() {
  const pending: Record<'update_check' | 'update_install', Deferred[]> = { update_check: [], update_install: [] };
  const answerLater = (cmd: keyof typeof pending) => () => new Promise((resolve, reject) => pending[cmd].push({ resolve, reject }));
  const host = installFakeHost({ update_check: answerLater('update_check'), update_install: answerLater('update_install') });
  const next = (cmd: keyof typeof pending): Deferred => {
    const d = pending[cmd].shift();
    if (!d) throw new Error(`no pending ${cmd}`);
    return d;
  };
  return { host, next, count: (cmd: string) => host.callsOf(cmd).length };
}

async function flush(): Promise<void> {
  for (let i = 0; i < 10; i++) await Promise.resolve();
}

const OFFER = { version: '0.2.0', notes: 'إصلاحات' };

let warn: ReturnType<typeof vi.spyOn>;
let error: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(removeFakeHost);

describe('check', () => {
  it('is single flight and records what it found', async () => {
    const { next, count } = pendingHost();
    const store = createUpdateStore();
    const a = store.check();
    const b = store.check();
    await flush();
    expect(store.getState().checking).toBe(true);
    expect(count('update_check')).toBe(1);
    next('update_check').resolve(OFFER);
    await expect(a).resolves.toEqual(OFFER);
    await expect(b).resolves.toEqual(OFFER);
    expect(store.getState()).toMatchObject({ available: OFFER, checked: true, checking: false, checkFailed: null });
  });

  it('keeps what was available when a later check fails, and warns', async () => {
    const { next } = pendingHost();
    const store = createUpdateStore();
    const first = store.check();
    await flush();
    next('update_check').resolve(OFFER);
    await first;
    const second = store.check();
    await flush();
    next('update_check').reject({ code: 'check_failed', detail: 'status 502' });
    await expect(second).resolves.toEqual(OFFER);
    expect(store.getState()).toMatchObject({ available: OFFER, checking: false, checkFailed: { code: 'check_failed' } });
    expect(warn).toHaveBeenCalledWith('shell update check failed', expect.anything());
  });

  it('is silently unavailable outside the host', async () => {
    const store = createUpdateStore();
    await expect(store.check()).resolves.toBeNull();
    expect(store.getState()).toMatchObject({ checked: false, checkFailed: { code: 'unavailable' } });
    expect(warn).not.toHaveBeenCalled();
  });

  it('requestCheck answers what is known while installing', async () => {
    const { next, count } = pendingHost();
    const store = createUpdateStore();
    const checking = store.check();
    await flush();
    next('update_check').resolve(OFFER);
    await checking;
    void store.install();
    await flush();
    expect(store.getState().installing).toBe(true);
    await expect(store.requestCheck()).resolves.toEqual(OFFER);
    expect(count('update_check')).toBe(1);
  });
});

describe('install', () => {
  async function storeWithOffer() {
    const fake = pendingHost();
    const store = createUpdateStore();
    const checking = store.check();
    await flush();
    fake.next('update_check').resolve(OFFER);
    await checking;
    return { ...fake, store };
  }

  it('is single flight', async () => {
    const { store, count } = await storeWithOffer();
    const a = store.install();
    const b = store.install();
    expect(b).toBe(a);
    await flush();
    expect(count('update_install')).toBe(1);
    expect(store.getState()).toMatchObject({ installing: true, installError: null });
  });

  it('a second attempt in the same page life checks again first', async () => {
    const { store, next, host } = await storeWithOffer();
    const first = store.install();
    await flush();
    next('update_install').reject({ code: 'install_failed', detail: 'Download request failed with status: 404' });
    await first;
    expect(store.getState()).toMatchObject({ installing: false, installError: { code: 'install_failed' } });
    expect(error).toHaveBeenCalledWith('shell update install failed', 'install_failed', 'Download request failed with status: 404');

    const second = store.install();
    await flush();
    expect(store.getState()).toMatchObject({ installing: true, installError: null });
    expect(host.calls.map(([cmd]) => cmd)).toEqual(['update_check', 'update_install', 'update_check']);
    next('update_check').resolve(OFFER);
    await flush();
    expect(host.calls.map(([cmd]) => cmd)).toEqual(['update_check', 'update_install', 'update_check', 'update_install']);
    next('update_install').reject('signature mismatch');
    await second;
    expect(store.getState().installError).toMatchObject({ code: 'install_failed', detail: 'signature mismatch' });
  });

  it('checks first when nothing is available; no result is no_update', async () => {
    const { next, count } = pendingHost();
    const store = createUpdateStore();
    const installing = store.install();
    await flush();
    next('update_check').resolve(null);
    await installing;
    expect(count('update_install')).toBe(0);
    expect(store.getState()).toMatchObject({ installing: false, checked: true, installError: { code: 'no_update' } });
  });

  it('takes a failed check as its own error', async () => {
    const { next, count } = pendingHost();
    const store = createUpdateStore();
    const installing = store.install();
    await flush();
    next('update_check').reject({ code: 'check_failed', detail: 'offline' });
    await installing;
    expect(count('update_install')).toBe(0);
    expect(store.getState().installError).toMatchObject({ code: 'check_failed', detail: 'offline' });
  });

  it('joins a check that is already running', async () => {
    const { next, count } = pendingHost();
    const store = createUpdateStore();
    void store.check();
    void store.install();
    await flush();
    expect(count('update_check')).toBe(1);
    next('update_check').resolve(OFFER);
    await flush();
    expect(count('update_install')).toBe(1);
  });
});

it('dismiss hides the banner for the given version', async () => {
  const store = createUpdateStore({ checkForUpdate: async () => OFFER, installUpdate: async () => undefined });
  store.dismiss();
  expect(store.getState().dismissedVersion).toBeNull();
  await store.check();
  store.dismiss();
  expect(store.getState().dismissedVersion).toBe('0.2.0');
});
