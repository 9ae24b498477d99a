import { describe, expect, it } from 'vitest';
import { companyGate, isSwitchPath } from './gate';
import { shouldGoToLive, type ToLiveFacts } from './to-live-decision';
import { supportDigits, supportWhatsappUrl } from './support-link';

const on = { enabled: true, can_switch: false };
const off = { enabled: false, can_switch: true };

describe('companyGate', () => {
  it.each([
    ['v2 unknown', null, undefined, { kind: 'unverified' }],
    ['v2 unknown, with a lock', null, { canSwitch: true }, { kind: 'unverified' }],
    ['v2 absent', undefined, undefined, { kind: 'unverified' }],
    ['not enabled', off, undefined, { kind: 'not_enabled', canSwitch: true }],
    ['not enabled, the lock’s flag wins', off, { canSwitch: false }, { kind: 'not_enabled', canSwitch: false }],
    ['enabled', on, undefined, { kind: 'open' }],
    ['enabled with a lock (cleared once the account is re-read)', on, { canSwitch: true }, { kind: 'open' }],
  ] as const)('%s', (_label, v2, lock, want) => {
    expect(companyGate({ id: 'c', v2 }, lock)).toEqual(want);
  });

  it.each([
    ['/c/x/switch', true],
    ['/c/x/switch/', true],
    ['/c/x/help/new-system', true],
    ['/c/x/help/new-system/', true],
    ['/c/x/dashboard', false],
    ['/c/x/switch/more', false],
  ])('%s shows the switch itself: %s', (path, want) => {
    expect(isSwitchPath(path)).toBe(want);
  });
});

describe('shouldGoToLive', () => {
  const NOW = 1_800_000_000_000;
  const base: ToLiveFacts = { role: 'owner', enabled: false, arrivedAt: null, failedAt: null, now: NOW, canLeave: true };
  it.each([
    ['a company on the current system', {}, true],
    ['the platform’s admin', { role: 'super_admin' }, false],
    ['an unknown state', { enabled: null }, false],
    ['an enabled company', { enabled: true }, false],
    ['just back from a hand-off', { arrivedAt: NOW - 59_999 }, false],
    ['a hand-off that just failed', { failedAt: NOW - 1_000 }, false],
    ['back from a hand-off a minute ago', { arrivedAt: NOW - 60_001 }, true],
    ['a mark from the future', { arrivedAt: NOW + 5_000 }, true],
    ['no current system to go to', { canLeave: false }, false],
  ])('%s', (_label, facts, want) => {
    expect(shouldGoToLive({ ...base, ...facts })).toBe(want);
  });
});

describe('support link', () => {
  it.each([
    ['+962 79 000 0001', '962790000001'],
    ['', '962700000000'],
    [null, '962700000000'],
  ])('%j gives %s', (remote, want) => {
    expect(supportDigits(remote, '962700000000')).toBe(want);
    expect(supportWhatsappUrl(remote, '962700000000')).toBe(`https://wa.me/${want}`);
  });
});
