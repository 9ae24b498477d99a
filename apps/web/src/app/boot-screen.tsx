import { LOADING_AR, PRODUCT_NAME_AR } from './strings';

/** Shown while the UI starts. */
export function BootScreen() {
  return (
    <main aria-busy="true" className="grid min-h-dvh place-content-center gap-3 text-center">
      <h1 className="text-4xl font-bold tracking-tight">{PRODUCT_NAME_AR}</h1>
      <p className="text-zinc-500 dark:text-zinc-400">{LOADING_AR}</p>
    </main>
  );
}
