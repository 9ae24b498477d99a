// Device identity and settings through the host, with the settings cached for
// the page's life. Pure parts live in lib/device and are re-exported here so
// callers have one module to import.
import { normalizeDeviceSettings, type DeviceSettings } from '@/lib/device/device-settings';
import { invoke } from './bridge';

export {
  DEFAULT_DEVICE_SETTINGS,
  normalizeDeviceSettings,
  PAPER_MM_MAX,
  PAPER_MM_MIN,
  supportCodeOf,
  type DeviceSettings,
  type DrawerKick,
  type DrawerPin,
  type PrintMethod,
} from '@/lib/device/device-settings';

let cached: Promise<DeviceSettings> | null = null;

/** The device settings, asked once; a failed read is asked again next time. */
export function getDeviceSettings(): Promise<DeviceSettings> {
  if (cached) return cached;
  const request: Promise<DeviceSettings> = invoke('device_settings_get').then(normalizeDeviceSettings, (error: unknown) => {
    if (cached === request) cached = null;
    throw error;
  });
  cached = request;
  return request;
}

/**
 * Normalises and stores the settings; resolves with what was stored. The cache
 * is dropped before and after, so a read that raced the save is not kept.
 */
export async function saveDeviceSettings(value: unknown): Promise<DeviceSettings> {
  const settings = normalizeDeviceSettings(value);
  cached = null;
  try {
    await invoke('device_settings_set', { settings });
  } finally {
    cached = null;
  }
  return settings;
}

/** The host's hash of the device id (64 hexadecimal digits). */
export async function getDeviceIdHash(): Promise<string> {
  const hash = await invoke('device_id_hash');
  if (typeof hash !== 'string') throw new Error('device_id_hash: the host answered no text');
  return hash;
}

export function resetDeviceCache(): void {
  cached = null;
}
