import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { DEFAULT_DEVICE_SETTINGS, type DeviceSettings } from '@/lib/device/device-settings';
import { resetDeviceCache } from './device';
import { kickForSale } from './drawer';
import { DRAWER_TOAST_AR } from './strings';
import { installFakeHost, removeFakeHost, type FakeCommand } from './testing';
import { setHostToaster, type HostToast } from './toast-seam';

const WIRED: DeviceSettings = { ...DEFAULT_DEVICE_SETTINGS, receipt_printer: 'Bar', drawer_pin: 'pin5' };
const CASH = { method: 'cash', total: 12.5 };

let toasts: HostToast[];
let disconnect: () => void;
beforeEach(() => {
  toasts = [];
  disconnect = setHostToaster((t) => toasts.push(t));
});
afterEach(() => {
  disconnect();
  removeFakeHost();
  resetDeviceCache();
});

function device(settings: DeviceSettings, kick: FakeCommand = () => null) {
  return installFakeHost({ device_settings_get: () => settings, kick_drawer: kick });
}

it('pulses once for a sale handed over twice', async () => {
  const host = device(WIRED);
  const [first, second] = await Promise.all([kickForSale('sale-twice', CASH), kickForSale('sale-twice', CASH)]);
  expect([first, second]).toEqual(['opened', 'skipped']);
  await expect(kickForSale('sale-twice', CASH)).resolves.toBe('skipped');
  expect(host.callsOf('kick_drawer')).toEqual([{ printer: 'Bar', pin: 'pin5' }]);
});

it.each<[string, Partial<DeviceSettings>, { method: string; total: number; card?: number }, string]>([
  ['card-only sale under the cash rule', {}, { method: 'card', total: 5 }, 'skipped'],
  ['card-only sale under the any rule', { drawer_kick: 'any' }, { method: 'card', total: 5 }, 'opened'],
  ['manual rule', { drawer_kick: 'manual' }, CASH, 'skipped'],
  ['no drawer pin', { drawer_pin: null }, CASH, 'skipped'],
  ['mixed sale with a cash part', {}, { method: 'mixed', total: 10, card: 9.999 }, 'opened'],
])('%s: %s', async (label, change, sale, want) => {
  device({ ...WIRED, ...change });
  await expect(kickForSale(`sale-${label}`, sale)).resolves.toBe(want);
  expect(toasts).toEqual([]);
});

it('skips outside the desktop host', async () => {
  await expect(kickForSale('sale-web', CASH)).resolves.toBe('skipped');
});

it('reports a failed pulse with a toast and never throws', async () => {
  const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  device(WIRED, () => {
    throw 'raw_refused: access denied';
  });
  await expect(kickForSale('sale-refused', CASH)).resolves.toBe('failed');
  expect(toasts).toEqual([{ tone: 'error', message: DRAWER_TOAST_AR }]);
  expect(log).toHaveBeenCalledWith('cash drawer pulse failed', expect.objectContaining({ code: 'failed' }));
});

it('reports unreadable settings the same way', async () => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  installFakeHost({
    device_settings_get: () => {
      throw 'lock';
    },
  });
  await expect(kickForSale('sale-lock', CASH)).resolves.toBe('failed');
  expect(toasts).toHaveLength(1);
});
