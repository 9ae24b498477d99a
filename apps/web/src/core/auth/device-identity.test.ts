import { afterEach, describe, expect, it, vi } from 'vitest';
import { DEVICE_ID_KEY, deviceId, deviceName } from './device-identity';

afterEach(() => {
  localStorage.clear();
});

describe('deviceId', () => {
  it('is made once and kept', () => {
    const make = vi.fn(() => 'id-1');
    expect(deviceId(undefined, make)).toBe('id-1');
    expect(deviceId(undefined, make)).toBe('id-1');
    expect(make).toHaveBeenCalledOnce();
    expect(localStorage.getItem(DEVICE_ID_KEY)).toBe('id-1');
  });

  it('is "web-unknown" when storage refuses', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    expect(deviceId()).toBe('web-unknown');
  });
});

describe('deviceName', () => {
  it.each([
    [
      'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36 Edg/131.0.0.0',
      'Edge على Windows',
    ],
    [
      'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36 OPR/115.0.0.0',
      'Opera على Windows',
    ],
    ['Mozilla/5.0 (X11; Linux x86_64; rv:133.0) Gecko/20100101 Firefox/133.0', 'Firefox على Linux'],
    [
      'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Mobile Safari/537.36',
      'Chrome على Android',
    ],
    [
      'Mozilla/5.0 (iPhone; CPU iPhone OS 18_1 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.1 Mobile/15E148 Safari/604.1',
      'Safari على iOS',
    ],
    [
      'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.1 Safari/605.1.15',
      'Safari على macOS',
    ],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 Safari/605.1.15', 'Safari على Linux'],
    ['SomeBot/1.0', 'متصفح'],
  ])('%s', (agent, want) => {
    expect(deviceName(agent)).toBe(want);
  });
});
