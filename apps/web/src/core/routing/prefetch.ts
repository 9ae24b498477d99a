// Starting page modules ahead of navigation: links call `prefetchPath` on
// pointer enter, focus and touch start, and boot warms the first page.
import { matchRoutes, type RouteObject } from 'react-router';
import { warmModule, type ModuleLoader } from './module-cache';
import { loaderOfElement } from './element-loaders';

let table: RouteObject[] = [];

/** The route table that `prefetchPath` matches against. */
export function registerPrefetchRoutes(routes: RouteObject[]): void {
  table = routes;
}

/** The loaders of the elements of every route that matches `path` (search and fragment cut off). */
export function loadersForPath(path: string, routes: RouteObject[] = table): ModuleLoader[] {
  const cut = path.search(/[?#]/);
  const pathname = cut === -1 ? path : path.slice(0, cut);
  const matches = matchRoutes(routes, pathname) ?? [];
  const loaders: ModuleLoader[] = [];
  for (const match of matches) {
    const loader = loaderOfElement(match.route.element);
    if (loader && !loaders.includes(loader)) loaders.push(loader);
  }
  return loaders;
}

/** Starts the modules of the routes matching `path` that are not started yet. */
export function prefetchPath(path: string): void {
  for (const loader of loadersForPath(path)) warmModule(loader);
}
