import { afterEach, describe, expect, it, vi } from 'vitest';
import { isModuleStarted, loadModule, resetModuleCache, type ModuleLoader } from './module-cache';

afterEach(() => {
  resetModuleCache();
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
