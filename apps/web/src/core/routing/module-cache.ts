// Page modules, started at most once at a time. Prefetching and rendering go
// through the same record, so a module warmed on hover is the one the page
// then renders from; a failed start is forgotten so a later call tries again.

export type PageModule = Readonly<Record<string, unknown>>;
export type ModuleLoader = () => Promise<PageModule>;

const started = new Map<ModuleLoader, Promise<PageModule>>();

/** Starts `loader` unless it already runs or ran; the shared promise. */
export function loadModule(loader: ModuleLoader): Promise<PageModule> {
  const known = started.get(loader);
  if (known) return known;
  let run: Promise<PageModule>;
  try {
    run = Promise.resolve(loader());
  } catch (e) {
    run = Promise.reject(e);
  }
  started.set(loader, run);
  run.catch(() => {
    if (started.get(loader) === run) started.delete(loader);
  });
  return run;
}

/** Starts `loader` ahead of use; a failure here is left to the render to report. */
export function warmModule(loader: ModuleLoader): void {
  loadModule(loader).catch(() => {
    // Reported when the page itself renders from it.
  });
}

export function isModuleStarted(loader: ModuleLoader): boolean {
  return started.has(loader);
}

/** Forgets every started module; for tests. */
export function resetModuleCache(): void {
  started.clear();
}
