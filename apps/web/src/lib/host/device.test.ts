import { afterEach, expect, it } from 'vitest';
import { DEFAULT_DEVICE_SETTINGS } from '@/lib/device/device-settings';
import { DesktopBridgeError } from './bridge';
import { getDeviceIdHash, getDeviceSettings, resetDeviceCache, saveDeviceSettings } from './device';
import { installFakeHost, removeFakeHost } from './testing';

afterEach(() => {
  removeFakeHost();
  resetDeviceCache();
});

it('reads the settings once, normalised', async () => {
  const host = installFakeHost({ device_settings_get: () => ({ receipt_printer: 'Bar', drawer_kick: 'never' }) });
  const [a, b] = await Promise.all([getDeviceSettings(), getDeviceSettings()]);
  expect(a).toEqual({ ...DEFAULT_DEVICE_SETTINGS, receipt_printer: 'Bar' });
  expect(b).toBe(a);
  expect(host.callsOf('device_settings_get')).toHaveLength(1);
});

it('asks again after a failed read', async () => {
  let fail = true;
  installFakeHost({
    device_settings_get: () => {
      if (fail) throw 'lock';
      return {};
    },
  });
  await expect(getDeviceSettings()).rejects.toBe('lock');
  fail = false;
  await expect(getDeviceSettings()).resolves.toEqual(DEFAULT_DEVICE_SETTINGS);
});

it('rejects outside the host with DesktopBridgeError', async () => {
  await expect(getDeviceSettings()).rejects.toBeInstanceOf(DesktopBridgeError);
});

it('saves the normalised record and reads afresh afterwards', async () => {
  let stored: unknown = {};
  const host = installFakeHost({
    device_settings_get: () => stored,
    device_settings_set: (args) => {
      stored = (args as { settings: unknown }).settings;
      return null;
    },
  });
  await getDeviceSettings();
  const saved = await saveDeviceSettings({ receipt_printer: 'Bar', paper_width_mm: '72', unknown: 1 });
  expect(saved).toEqual({ ...DEFAULT_DEVICE_SETTINGS, receipt_printer: 'Bar' });
  expect(host.callsOf('device_settings_set')).toEqual([{ settings: saved }]);
  await expect(getDeviceSettings()).resolves.toEqual(saved);
  expect(host.callsOf('device_settings_get')).toHaveLength(2);
});

it('drops the cache when a save fails too', async () => {
  const host = installFakeHost({
    device_settings_get: () => ({}),
    device_settings_set: () => {
      throw 'paper_width_mm';
    },
  });
  await getDeviceSettings();
  await expect(saveDeviceSettings({})).rejects.toBe('paper_width_mm');
  await getDeviceSettings();
  expect(host.callsOf('device_settings_get')).toHaveLength(2);
});

it('getDeviceIdHash answers the host text and refuses anything else', async () => {
  const hash = 'a'.repeat(64);
  installFakeHost({ device_id_hash: () => hash });
  await expect(getDeviceIdHash()).resolves.toBe(hash);
  installFakeHost({ device_id_hash: () => null });
  await expect(getDeviceIdHash()).rejects.toThrow('device_id_hash');
});
