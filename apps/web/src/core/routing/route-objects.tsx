// The route objects every route table is written with. Company routes are
// relative to `/c/:companyId`; a detail page whose `:id` is a record id names
// the back link shown when the id is malformed.
import type { ReactElement } from 'react';
import { Navigate, type RouteObject } from 'react-router';
import { Splash } from '@/core/pages/splash';
import { BACK_LINKS, type BackLinkKey } from './back-links';
import { withLoader } from './element-loaders';
import type { ModuleLoader } from './module-cache';
import { LazyExport, pageElement } from './page-element';

/** The page exported as `name` by the module of `loader`, behind the page skeleton. */
export function page(path: string, name: string, loader: ModuleLoader, back?: BackLinkKey): RouteObject {
  return { path, element: pageElement({ loader, name, back: back ? BACK_LINKS[back] : undefined }) };
}

/** A redirect that replaces the history entry; `to` is relative to the route. */
export function redirect(path: string | undefined, to: string): RouteObject {
  const element = <Navigate replace to={to} />;
  return path === undefined ? { index: true, element } : { path, element };
}

/** A page outside the company routes: the splash while its module loads. */
export function standAlone(path: string, loader: ModuleLoader, name: string): RouteObject {
  const element: ReactElement = <LazyExport loader={loader} name={name} fallback={<Splash />} />;
  return { path, element: withLoader(element, loader) };
}
