// The renderer is loaded on first use only; every caller shares one load, and
// a failed load is tried again next time.
export type Renderer = typeof import('./index');

let loading: Promise<Renderer> | null = null;

export function loadRenderer(): Promise<Renderer> {
  if (!loading) {
    loading = import('./index').catch((e: unknown) => {
      loading = null;
      throw e;
    });
  }
  return loading;
}
