import { afterEach, describe, expect, it, vi } from 'vitest';
import { isModuleStarted, loadModule, resetModuleCache, type ModuleLoader } from './module-cache';
import { MODULE_GROUPS, OWN_MODULES, STAND_ALONE } from './modules';
import { loadersForPath, prefetchPath, registerPrefetchRoutes } from './prefetch';
import { APP_ROUTES } from './routes';

afterEach(() => {
  resetModuleCache();
});

describe('loadersForPath', () => {
  it.each<[string, ModuleLoader[]]>([
    ['/c/_/dashboard', [STAND_ALONE.appShell, OWN_MODULES.Dashboard]],
    ['/c/_/invoices/new?customer=1#top', [STAND_ALONE.appShell, MODULE_GROUPS.sales]],
    ['/c/_/invoices/0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b', [STAND_ALONE.appShell, OWN_MODULES.InvoiceDetail]],
    ['/c/_/reports/aging', [STAND_ALONE.appShell, MODULE_GROUPS.reports]],
    ['/c/_/no/such/page', [STAND_ALONE.appShell, MODULE_GROUPS.placeholder]],
    ['/signin?next=%2F', [STAND_ALONE.signIn]],
    ['/view/quote/abc', [STAND_ALONE.publicDocuments]],
    ['/invoices', []],
  ])('%s needs the right modules', (path, want) => {
    expect(loadersForPath(path, APP_ROUTES)).toEqual(want);
  });
});

describe('prefetchPath', () => {
  it('starts each matched module once', () => {
    registerPrefetchRoutes(APP_ROUTES);
    prefetchPath('/c/_/pos/sessions');
    expect(isModuleStarted(STAND_ALONE.appShell)).toBe(true);
    expect(isModuleStarted(MODULE_GROUPS.pos)).toBe(true);
    expect(isModuleStarted(MODULE_GROUPS.sales)).toBe(false);
  });
});

describe('loadModule', () => {
  it('shares one start between prefetch and render', async () => {
    const loader = vi.fn(async () => ({ Page: () => null }));
    const first = loadModule(loader);
    expect(loadModule(loader)).toBe(first);
    await first;
    expect(loadModule(loader)).toBe(first);
    expect(loader).toHaveBeenCalledTimes(1);
  });

  it('forgets a failed start so a later one tries again', async () => {
    const loader = vi
      .fn<ModuleLoader>()
      .mockRejectedValueOnce(new TypeError('Failed to fetch dynamically imported module'))
      .mockResolvedValueOnce({ Page: () => null });
    await expect(loadModule(loader)).rejects.toThrow('Failed to fetch');
    expect(isModuleStarted(loader)).toBe(false);
    await expect(loadModule(loader)).resolves.toHaveProperty('Page');
    expect(loader).toHaveBeenCalledTimes(2);
  });

  it('turns a loader that throws into a rejection', async () => {
    const loader: ModuleLoader = () => {
      throw new Error('bad loader');
    };
    await expect(loadModule(loader)).rejects.toThrow('bad loader');
    expect(isModuleStarted(loader)).toBe(false);
  });
});
