import { expect, it, vi } from 'vitest';
import { hostToast, setHostToaster } from './toast-seam';

it('hands toasts to the connected toaster until it disconnects', () => {
  const seen = vi.fn();
  const disconnect = setHostToaster(seen);
  hostToast({ tone: 'error', message: 'a' });
  disconnect();
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  hostToast({ tone: 'error', message: 'b' });
  expect(seen.mock.calls).toEqual([[{ tone: 'error', message: 'a' }]]);
  expect(warn).toHaveBeenCalledTimes(1);
});

it('a toaster that throws does not reach the caller', () => {
  const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const disconnect = setHostToaster(() => {
    throw new Error('toasts broke');
  });
  expect(() => hostToast({ tone: 'error', message: 'x' })).not.toThrow();
  expect(error).toHaveBeenCalled();
  disconnect();
});
