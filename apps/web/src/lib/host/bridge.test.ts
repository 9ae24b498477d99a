import { afterEach, describe, expect, it, vi } from 'vitest';
import { appInfo, DesktopBridgeError, invoke, isDesktop, onAppInfo, resetBridge, type AppInfo } from './bridge';

const INFO: AppInfo = {
  shell_version: '0.1.0',
  shell_level: 1,
  os: 'windows',
  arch: 'x86_64',
  bundle: 'factory',
  debug: false,
};

function installHost(invokeImpl: (cmd: string, args?: object) => Promise<unknown>) {
  const fake = vi.fn(invokeImpl);
  window.__QALAMOR_BRIDGE__ = { invoke: fake };
  return fake;
}

afterEach(() => {
  delete window.__QALAMOR_BRIDGE__;
  resetBridge();
});

describe('without the host', () => {
  it.each([
    ['absent', undefined],
    ['without invoke', {}],
    ['invoke not a function', { invoke: 'app_info' }],
  ])('global %s: not desktop', (_label, global) => {
    (window as { __QALAMOR_BRIDGE__?: unknown }).__QALAMOR_BRIDGE__ = global;
    expect(isDesktop()).toBe(false);
  });

  it.each(['app_info', 'print_html_driver'])('invoke(%s) rejects with DesktopBridgeError', async (cmd) => {
    const error = await invoke(cmd).then(
      () => null,
      (e: unknown) => e,
    );
    expect(error).toBeInstanceOf(DesktopBridgeError);
    expect(error).toBeInstanceOf(Error);
    expect(error).toMatchObject({
      name: 'DesktopBridgeError',
      cmd,
      message: `desktop bridge unavailable (${cmd})`,
    });
  });

  it('appInfo rejects and asks again once the host is there', async () => {
    await expect(appInfo()).rejects.toBeInstanceOf(DesktopBridgeError);
    installHost(async () => INFO);
    await expect(appInfo()).resolves.toEqual(INFO);
  });
});

describe('with the host', () => {
  it('is desktop and passes command and arguments through', async () => {
    const host = installHost(async () => ({ printers: ['Bar'] }));
    expect(isDesktop()).toBe(true);
    await expect(invoke('printer_list')).resolves.toEqual({ printers: ['Bar'] });
    await invoke('kick_drawer', { printer: 'Bar', pin: 'pin5' });
    expect(host.mock.calls).toEqual([
      ['printer_list', undefined],
      ['kick_drawer', { printer: 'Bar', pin: 'pin5' }],
    ]);
  });

  it.each([
    ['a text error', 'url_not_allowed'],
    ['a text error with detail', 'raw_refused: access denied'],
    ['a coded error', { code: 'busy' }],
    ['a coded error with detail', { code: 'print_failed', detail: 'Printer not found' }],
  ])('rejects with %s unchanged', async (_label, hostError) => {
    installHost(() => Promise.reject(hostError));
    const error = await invoke('open_external', { url: 'https://x' }).then(
      () => null,
      (e: unknown) => e,
    );
    expect(error).toBe(hostError);
  });

  it('turns a host that throws into a rejection', async () => {
    const boom = new Error('boom');
    installHost(() => {
      throw boom;
    });
    await expect(invoke('app_info')).rejects.toBe(boom);
  });
});

describe('appInfo', () => {
  it('asks the host once for two calls', async () => {
    const host = installHost(async () => INFO);
    const [a, b] = await Promise.all([appInfo(), appInfo()]);
    await appInfo();
    expect(a).toEqual(INFO);
    expect(b).toBe(a);
    expect(host).toHaveBeenCalledTimes(1);
    expect(host).toHaveBeenCalledWith('app_info', undefined);
  });

  it('drops the cache after a failure', async () => {
    const host = installHost(vi.fn<() => Promise<unknown>>().mockRejectedValueOnce('not ready').mockResolvedValue(INFO));
    await expect(appInfo()).rejects.toBe('not ready');
    await expect(appInfo()).resolves.toEqual(INFO);
    await appInfo();
    expect(host).toHaveBeenCalledTimes(2);
  });

  it('asks again after resetBridge', async () => {
    const host = installHost(async () => INFO);
    await appInfo();
    resetBridge();
    await appInfo();
    expect(host).toHaveBeenCalledTimes(2);
  });

  it('hands the first success to a listener once', async () => {
    installHost(vi.fn<() => Promise<unknown>>().mockRejectedValueOnce('not ready').mockResolvedValue(INFO));
    const listener = vi.fn();
    const stop = onAppInfo(listener);
    await appInfo().catch(() => undefined);
    expect(listener).not.toHaveBeenCalled();
    await appInfo();
    await appInfo();
    expect(listener).toHaveBeenCalledTimes(1);
    expect(listener).toHaveBeenCalledWith(INFO);

    // A listener that arrives later is told the known answer at once.
    const late = vi.fn();
    const stopLate = onAppInfo(late);
    expect(late).toHaveBeenCalledWith(INFO);
    stop();
    stopLate();
  });

  it('ignores an answer that arrives after resetBridge', async () => {
    let answer: (info: AppInfo) => void = () => undefined;
    installHost(() => new Promise((done) => (answer = done)));
    const listener = vi.fn();
    const stop = onAppInfo(listener);
    const stale = appInfo();
    resetBridge();
    answer(INFO);
    await expect(stale).resolves.toEqual(INFO);
    expect(listener).not.toHaveBeenCalled();
    stop();
  });

  it('keeps answering when a listener throws', async () => {
    installHost(async () => INFO);
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const stop = onAppInfo(() => {
      throw new Error('listener broke');
    });
    await expect(appInfo()).resolves.toEqual(INFO);
    expect(error).toHaveBeenCalled();
    stop();
  });
});
