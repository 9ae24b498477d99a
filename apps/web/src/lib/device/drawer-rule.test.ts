import { describe, expect, it } from 'vitest';
import { DEFAULT_DEVICE_SETTINGS, type DeviceSettings } from './device-settings';
import { drawerShouldOpen, saleHasCashPart, type SalePayment } from './drawer-rule';

describe('saleHasCashPart', () => {
  it.each<[string, SalePayment, boolean]>([
    ['cash', { method: 'cash', total: 5 }, true],
    ['card', { method: 'card', total: 5 }, false],
    ['cliq', { method: 'cliq', total: 5 }, false],
    ['mixed, 0.0004 left after card', { method: 'mixed', total: 10, card: 9.9996, cliq: 0 }, false],
    ['mixed, 0.001 left after card', { method: 'mixed', total: 10, card: 9.999, cliq: 0 }, true],
    ['mixed, exactly the tolerance left', { method: 'mixed', total: 10, card: 9.9995 }, false],
    ['mixed, card and cliq cover it', { method: 'mixed', total: 10, card: 4, cliq: 6 }, false],
    ['mixed, missing card and cliq', { method: 'mixed', total: 10 }, true],
    ['mixed, card and cliq null', { method: 'mixed', total: 0.3, card: null, cliq: null }, true],
    ['mixed, float noise 0.1 + 0.2', { method: 'mixed', total: 0.3, card: 0.1, cliq: 0.2 }, false],
  ])('%s', (_label, sale, want) => {
    expect(saleHasCashPart(sale)).toBe(want);
  });
});

describe('drawerShouldOpen', () => {
  const wired: DeviceSettings = { ...DEFAULT_DEVICE_SETTINGS, receipt_printer: 'Bar', drawer_pin: 'pin2' };
  it.each<[string, Partial<DeviceSettings>, boolean, boolean]>([
    ['cash rule, cash sale', {}, true, true],
    ['cash rule, card-only sale', {}, false, false],
    ['any rule, card-only sale', { drawer_kick: 'any' }, false, true],
    ['manual rule, cash sale', { drawer_kick: 'manual' }, true, false],
    ['no pin', { drawer_pin: null, drawer_kick: 'any' }, true, false],
    ['no receipt printer', { receipt_printer: null, drawer_kick: 'any' }, true, false],
  ])('%s', (_label, change, hasCash, want) => {
    expect(drawerShouldOpen({ ...wired, ...change }, hasCash)).toBe(want);
  });
});
