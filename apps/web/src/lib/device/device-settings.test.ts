import { describe, expect, it } from 'vitest';
import { DEFAULT_DEVICE_SETTINGS, normalizeDeviceSettings, supportCodeOf } from './device-settings';

describe('normalizeDeviceSettings', () => {
  it.each([
    ['missing argument', undefined],
    ['null', null],
    ['a text', 'device'],
    ['an array', [1, 2]],
    ['an empty object', {}],
  ])('%s gives the defaults', (_label, value) => {
    expect(normalizeDeviceSettings(value)).toEqual(DEFAULT_DEVICE_SETTINGS);
  });

  it.each([
    ['receipt_printer', 'Bar', 'Bar'],
    ['receipt_printer', '', null],
    ['receipt_printer', 7, null],
    ['a4_printer', 'Office A4', 'Office A4'],
    ['a4_printer', '', null],
    ['paper_width_mm', 72, 72],
    ['paper_width_mm', 30, 30],
    ['paper_width_mm', 110, 110],
    ['paper_width_mm', 29.9, null],
    ['paper_width_mm', 110.1, null],
    ['paper_width_mm', '72', null],
    ['paper_width_mm', Number.NaN, null],
    ['paper_width_mm', Number.POSITIVE_INFINITY, null],
    ['print_method', 'dialog', 'dialog'],
    ['print_method', 'Dialog', 'driver'],
    ['print_method', null, 'driver'],
    ['drawer_pin', 'pin2', 'pin2'],
    ['drawer_pin', 'pin5', 'pin5'],
    ['drawer_pin', 'pin9', null],
    ['drawer_kick', 'any', 'any'],
    ['drawer_kick', 'manual', 'manual'],
    ['drawer_kick', 'never', 'cash'],
    ['sign_out_on_close', true, true],
    ['sign_out_on_close', 'true', false],
    ['sign_out_on_close', 1, false],
  ])('%s = %j becomes %j', (key, value, want) => {
    expect(normalizeDeviceSettings({ [key]: value })).toEqual({ ...DEFAULT_DEVICE_SETTINGS, [key]: want });
  });

  it('keeps the host key order and drops unknown keys', () => {
    const out = normalizeDeviceSettings({ extra: 1, sign_out_on_close: true, receipt_printer: 'Bar' });
    expect(Object.keys(out)).toEqual([
      'receipt_printer',
      'a4_printer',
      'paper_width_mm',
      'print_method',
      'drawer_pin',
      'drawer_kick',
      'sign_out_on_close',
    ]);
  });
});

it('supportCodeOf shows the first 8 characters of the hash', () => {
  const hash = '3f1a9c0be2d4475a8b6e1f20c3d9a7b54e6f8a1b2c3d4e5f60718293a4b5c6d7';
  expect(supportCodeOf(hash)).toBe('3f1a9c0b');
});
