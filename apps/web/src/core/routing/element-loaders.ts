// Which module loader stands behind a route element, so that a path can be
// prefetched from the route table alone.
import type { ReactElement } from 'react';
import type { ModuleLoader } from './module-cache';

const loaderOfElements = new WeakMap<object, ModuleLoader>();

/** Remembers `loader` as the module behind `element`; returns the element. */
export function withLoader<E extends ReactElement>(element: E, loader: ModuleLoader): E {
  loaderOfElements.set(element, loader);
  return element;
}

export function loaderOfElement(element: unknown): ModuleLoader | undefined {
  return typeof element === 'object' && element !== null ? loaderOfElements.get(element) : undefined;
}
