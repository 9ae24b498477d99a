import { expect, it, vi } from 'vitest';
import { busyKeys, isBusy, markBusy, subscribeBusy, withBusy } from './busy-registry';

it('counts marks, so nested work keeps the app busy until the last release', () => {
  const seen = vi.fn();
  const stop = subscribeBusy(seen);
  const cart = markBusy('pos-cart');
  const payment = markBusy('pos-cart');
  const print = markBusy('receipt-print');
  expect(isBusy()).toBe(true);
  expect(busyKeys().sort()).toEqual(['pos-cart', 'receipt-print']);
  cart();
  cart(); // a second release of the same mark does nothing
  print();
  expect(isBusy()).toBe(true);
  expect(busyKeys()).toEqual(['pos-cart']);
  payment();
  expect(isBusy()).toBe(false);
  // Told only when busy turns on and off.
  expect(seen).toHaveBeenCalledTimes(2);
  stop();
});

it('withBusy marks while the work runs, also when it fails', async () => {
  let during = false;
  await withBusy('receipt-print', async () => {
    during = isBusy();
  });
  expect(during).toBe(true);
  await expect(
    withBusy('receipt-print', async () => {
      throw new Error('printer off');
    }),
  ).rejects.toThrow('printer off');
  expect(isBusy()).toBe(false);
});
