import { afterEach, describe, expect, it } from 'vitest';
import { config } from '@/lib/core/config';
import { appInfo, resetBridge } from '@/lib/host/bridge';
import { clientHeader, clientHeaderValue, clientPart } from './client-header';

describe('clientPart', () => {
  it.each([
    ['1.4.0', 'unknown', '1.4.0'],
    ['x86_64', 'unknown', 'x86_64'],
    ['1.4.0\r\nX-Evil: 1', 'unknown', '1.4.0X-Evil1'],
    ['win dows (11)', 'unknown', 'windows11'],
    ['ويندوز', 'unknown', 'unknown'],
    ['', 'dev', 'dev'],
    [undefined, 'unknown', 'unknown'],
    [{ v: 1 }, 'unknown', 'unknown'],
    [3, 'unknown', '3'],
    ['a'.repeat(50), 'unknown', 'a'.repeat(40)],
    ['%'.repeat(10) + 'b'.repeat(45), 'unknown', 'b'.repeat(40)],
  ])('%j (fallback %s) gives %j', (value, fallback, want) => {
    expect(clientPart(value, fallback)).toBe(want);
  });
});

it.each([
  [{ shell_version: '1.4.0', os: 'windows', arch: 'x86_64' }, '20261128.1.0', 'desktop/1.4.0+ui.20261128.1.0 (windows-x86_64)'],
  [null, '20261128.1.0', 'desktop/unknown+ui.20261128.1.0 (unknown-unknown)'],
  [{ shell_version: '1.4.0', os: 'linux', arch: 'aarch64' }, '', 'desktop/1.4.0+ui.dev (linux-aarch64)'],
])('clientHeaderValue(%j, %j)', (info, ui, want) => {
  expect(clientHeaderValue(info, ui)).toBe(want);
});

afterEach(() => {
  delete window.__QALAMOR_BRIDGE__;
  resetBridge();
});

it('reads "unknown" until app_info answers, then the shell parts', async () => {
  expect(clientHeader()).toBe(`desktop/unknown+ui.${config.uiVersion} (unknown-unknown)`);
  window.__QALAMOR_BRIDGE__ = {
    invoke: async () => ({ shell_version: '0.3.1', shell_level: 1, os: 'windows', arch: 'x86_64', bundle: 'nsis', debug: false }),
  };
  await appInfo();
  expect(clientHeader()).toBe(`desktop/0.3.1+ui.${config.uiVersion} (windows-x86_64)`);
});
