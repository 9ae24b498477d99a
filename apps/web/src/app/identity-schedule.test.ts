import { afterEach, describe, expect, it, vi } from 'vitest';
import { resetHeldSession, setHeldSession } from '@/core/session/held-session';
import { IDLE_TIMEOUT_MS, NO_IDLE_DELAY_MS, scheduleIdentityClient } from './identity-schedule';

afterEach(() => {
  vi.useRealTimers();
  resetHeldSession();
});

describe('scheduleIdentityClient', () => {
  it('creates the client at once when a session is held', () => {
    const loader = vi.fn();
    scheduleIdentityClient(loader, { sessionHeld: true, host: { setTimeout: vi.fn() } });
    expect(loader).toHaveBeenCalledOnce();
  });

  it('reads whether a session is held from the session seam', () => {
    setHeldSession('{"access_token":"t"}');
    const loader = vi.fn();
    scheduleIdentityClient(loader);
    expect(loader).toHaveBeenCalledOnce();
  });

  it('waits for an idle moment, at most IDLE_TIMEOUT_MS', () => {
    const loader = vi.fn();
    const requestIdleCallback = vi.fn();
    scheduleIdentityClient(loader, { sessionHeld: false, host: { requestIdleCallback, setTimeout: vi.fn() } });
    expect(loader).not.toHaveBeenCalled();
    expect(requestIdleCallback).toHaveBeenCalledWith(expect.any(Function), { timeout: IDLE_TIMEOUT_MS });
    requestIdleCallback.mock.calls[0]![0]();
    expect(loader).toHaveBeenCalledOnce();
  });

  it('falls back to a short timer without idle callbacks', () => {
    vi.useFakeTimers();
    const loader = vi.fn();
    scheduleIdentityClient(loader, { sessionHeld: false, host: { setTimeout: (cb, ms) => setTimeout(cb, ms) } });
    vi.advanceTimersByTime(NO_IDLE_DELAY_MS - 1);
    expect(loader).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(loader).toHaveBeenCalledOnce();
  });

  it.each([
    ['rejects', () => Promise.reject(new Error('network'))],
    [
      'throws',
      () => {
        throw new Error('broken');
      },
    ],
  ])('ignores a loader that %s', async (_how, loader) => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => scheduleIdentityClient(loader, { sessionHeld: true })).not.toThrow();
    await Promise.resolve();
    await Promise.resolve();
    expect(error).toHaveBeenCalled();
  });
});
