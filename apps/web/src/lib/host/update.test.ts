import { afterEach, describe, expect, it } from 'vitest';
import { DesktopBridgeError } from './bridge';
import { installFakeHost, removeFakeHost } from './testing';
import { checkForUpdate, installUpdate, ShellUpdateError, toShellUpdateError } from './update';

afterEach(removeFakeHost);

describe('toShellUpdateError', () => {
  it.each<[string, unknown, string, string]>([
    ['bridge unavailable', new DesktopBridgeError('update_check'), 'unavailable', ''],
    [
      'coded object',
      { code: 'install_failed', detail: 'Download request failed with status: 404' },
      'install_failed',
      'Download request failed with status: 404',
    ],
    ['coded object without detail', { code: 'no_update' }, 'no_update', ''],
    ['object with an unknown code', { code: 'busy', detail: 'x' }, 'check_failed', 'x'],
    ['JSON text of a coded error', '{"code":"no_update"}', 'no_update', ''],
    ['plain text', 'network down', 'check_failed', 'network down'],
    ['JSON text of a number', '42', 'check_failed', '42'],
    ['an Error', new Error('boom'), 'check_failed', 'boom'],
    ['object with message only', { message: 'timeout' }, 'check_failed', 'timeout'],
    ['detail wins over message', { code: 'check_failed', detail: 'd', message: 'm' }, 'check_failed', 'd'],
    ['undefined', undefined, 'check_failed', ''],
  ])('%s', (_label, input, code, detail) => {
    const error = toShellUpdateError(input, 'check_failed');
    expect(error).toBeInstanceOf(ShellUpdateError);
    expect({ code: error.code, detail: error.detail }).toEqual({ code, detail });
  });

  it('keeps an existing ShellUpdateError', () => {
    const error = new ShellUpdateError('no_update');
    expect(toShellUpdateError(error, 'install_failed')).toBe(error);
  });

  it.each([
    ['install_failed', 'x', 'install_failed: x'],
    ['no_update', '', 'no_update'],
  ] as const)('message of %s with detail %j is %j', (code, detail, message) => {
    expect(new ShellUpdateError(code, detail)).toMatchObject({ name: 'ShellUpdateError', message });
  });
});

describe('checkForUpdate', () => {
  it.each<[unknown, unknown]>([
    [null, null],
    [
      { version: ' 0.2.0 ', notes: 'إصلاحات' },
      { version: '0.2.0', notes: 'إصلاحات' },
    ],
    [{ version: '0.2.0' }, { version: '0.2.0', notes: '' }],
    [{ version: '  ' }, null],
    [{ version: 2 }, null],
    ['0.2.0', null],
    [['0.2.0'], null],
  ])('answer %j gives %j', async (answer, want) => {
    installFakeHost({ update_check: () => answer });
    await expect(checkForUpdate()).resolves.toEqual(want);
  });

  it('rejects with a ShellUpdateError under check_failed', async () => {
    installFakeHost({
      update_check: () => {
        throw { code: 'check_failed', detail: 'status 500' };
      },
    });
    await expect(checkForUpdate()).rejects.toMatchObject({ code: 'check_failed', detail: 'status 500' });
  });

  it('is unavailable outside the host', async () => {
    await expect(checkForUpdate()).rejects.toMatchObject({ code: 'unavailable' });
  });
});

it('installUpdate falls back to install_failed', async () => {
  installFakeHost({
    update_install: () => {
      throw 'signature mismatch';
    },
  });
  await expect(installUpdate()).rejects.toMatchObject({ code: 'install_failed', detail: 'signature mismatch' });
});
