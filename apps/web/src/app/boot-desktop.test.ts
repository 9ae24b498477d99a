import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CLEAR_PENDING_KEY } from '@/core/session/clear-pending';
import { getHeldSession, resetHeldSession, setHeldSession } from '@/core/session/held-session';
import type { AppInfo } from '@/lib/host/bridge';
import { BOOT_WAIT_MS, bootDesktop, SESSION_WAIT_MS, type BootDeps, type BootOutcome } from './boot-desktop';

const INFO: AppInfo = { shell_version: '0.1.0', shell_level: 1, os: 'linux', arch: 'x86_64', bundle: 'factory', debug: false };

/** A host whose answers come when the test says so. */
function fakeHost() {
  const pending = new Map<string, { resolve(v: unknown): void; reject(e: unknown): void }>();
  const ask = <T>(cmd: string) =>
    new Promise<T>((resolve, reject) => {
      pending.set(cmd, { resolve: resolve as (v: unknown) => void, reject });
    });
  const invoke = vi.fn((cmd: string) => ask<unknown>(cmd));
  const deps: BootDeps = {
    isDesktop: () => true,
    invoke: invoke as BootDeps['invoke'],
    appInfo: vi.fn(() => ask<AppInfo>('app_info')),
    installExternalLinks: vi.fn(),
  };
  return {
    deps,
    answer: (cmd: string, value: unknown) => pending.get(cmd)!.resolve(value),
    fail: (cmd: string, error: unknown) => pending.get(cmd)!.reject(error),
  };
}

/** Runs boot and reports when it settled, in fake milliseconds. */
function track(run: Promise<BootOutcome>) {
  const start = Date.now();
  const seen: { at?: number; outcome?: BootOutcome } = {};
  void run.then((outcome) => {
    seen.at = Date.now() - start;
    seen.outcome = outcome;
  });
  return seen;
}

beforeEach(() => {
  vi.useFakeTimers();
  resetHeldSession();
});

afterEach(() => {
  vi.useRealTimers();
  localStorage.clear();
});

describe('bootDesktop', () => {
  it('returns at once outside the host, touching nothing and setting no timer', async () => {
    const deps: BootDeps = {
      isDesktop: () => false,
      invoke: vi.fn(),
      appInfo: vi.fn(),
      installExternalLinks: vi.fn(),
    };
    const outcome = await bootDesktop(deps);
    expect(outcome).toEqual({ desktop: false, sessionRestored: false, appInfo: null });
    expect(vi.getTimerCount()).toBe(0);
    expect(deps.invoke).not.toHaveBeenCalled();
    expect(deps.installExternalLinks).not.toHaveBeenCalled();
  });

  it('installs the link handling and takes both answers when they come in time', async () => {
    const host = fakeHost();
    const seen = track(bootDesktop(host.deps));
    expect(host.deps.installExternalLinks).toHaveBeenCalledOnce();
    expect(host.deps.invoke).toHaveBeenCalledWith('secure_session_get');
    await vi.advanceTimersByTimeAsync(50);
    host.answer('app_info', INFO);
    host.answer('secure_session_get', '{"access_token":"t"}');
    await vi.advanceTimersByTimeAsync(0);
    expect(seen.at).toBe(50);
    expect(seen.outcome).toEqual({ desktop: true, sessionRestored: true, appInfo: INFO });
    expect(getHeldSession()).toBe('{"access_token":"t"}');
    expect(vi.getTimerCount()).toBe(0);
  });

  it('stops waiting for app_info after BOOT_WAIT_MS', async () => {
    const host = fakeHost();
    const seen = track(bootDesktop(host.deps));
    host.answer('secure_session_get', null);
    await vi.advanceTimersByTimeAsync(BOOT_WAIT_MS - 1);
    expect(seen.at).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    expect(seen.at).toBe(BOOT_WAIT_MS);
    expect(seen.outcome).toEqual({ desktop: true, sessionRestored: false, appInfo: null });
  });

  it('stops waiting for the stored session after SESSION_WAIT_MS, and drops a late answer', async () => {
    const host = fakeHost();
    const seen = track(bootDesktop(host.deps));
    host.answer('app_info', INFO);
    await vi.advanceTimersByTimeAsync(SESSION_WAIT_MS - 1);
    expect(seen.at).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    expect(seen.at).toBe(SESSION_WAIT_MS);
    expect(seen.outcome?.sessionRestored).toBe(false);
    host.answer('secure_session_get', '{"late":true}');
    await vi.advanceTimersByTimeAsync(0);
    expect(getHeldSession()).toBeNull();
  });

  it('goes on when both fail', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const host = fakeHost();
    const seen = track(bootDesktop(host.deps));
    host.fail('secure_session_get', 'keystore: locked');
    host.fail('app_info', { code: 'unknown_command' });
    await vi.advanceTimersByTimeAsync(0);
    expect(seen.at).toBe(0);
    expect(seen.outcome).toEqual({ desktop: true, sessionRestored: false, appInfo: null });
  });

  it('keeps a session written while the stored one was on its way', async () => {
    const host = fakeHost();
    const seen = track(bootDesktop(host.deps));
    setHeldSession('{"newer":true}');
    host.answer('secure_session_get', '{"older":true}');
    host.answer('app_info', INFO);
    await vi.advanceTimersByTimeAsync(0);
    expect(seen.outcome?.sessionRestored).toBe(false);
    expect(getHeldSession()).toBe('{"newer":true}');
  });

  it('goes on when the link handling throws', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const host = fakeHost();
    host.deps.installExternalLinks = () => {
      throw new Error('no document');
    };
    const seen = track(bootDesktop(host.deps));
    host.answer('secure_session_get', null);
    host.answer('app_info', INFO);
    await vi.advanceTimersByTimeAsync(0);
    expect(seen.outcome?.appInfo).toEqual(INFO);
  });

  it.each([
    ['succeeds', true],
    ['fails', false],
  ])('deletes a session left by a failed sign-out first, ignores it; the clear %s', async (_how, clears) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    localStorage.setItem(CLEAR_PENDING_KEY, '1');
    const host = fakeHost();
    const seen = track(bootDesktop(host.deps));
    expect(host.deps.invoke).toHaveBeenCalledWith('secure_session_clear');
    expect(host.deps.invoke).not.toHaveBeenCalledWith('secure_session_get');
    if (clears) host.answer('secure_session_clear', null);
    else host.fail('secure_session_clear', 'io: busy');
    host.answer('app_info', INFO);
    await vi.advanceTimersByTimeAsync(0);
    expect(seen.outcome?.sessionRestored).toBe(false);
    expect(getHeldSession()).toBeNull();
    expect(localStorage.getItem(CLEAR_PENDING_KEY)).toBe(clears ? null : '1');
  });
});
