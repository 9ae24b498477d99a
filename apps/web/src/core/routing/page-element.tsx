// A page element: the named export of a lazily loaded module, behind a loading
// boundary. Each element is remembered with its loader so that prefetching a
// path can start the modules of the routes it matches.
import { lazy, Suspense, type ComponentType, type LazyExoticComponent, type ReactElement, type ReactNode } from 'react';
import { useParams } from 'react-router';
import { DocNotFound } from '@/core/pages/doc-not-found';
import { PageSkeleton } from '@/core/pages/page-skeleton';
import type { BackLink } from './back-links';
import { withLoader } from './element-loaders';
import { loadModule, type ModuleLoader } from './module-cache';
import { isUuid } from './uuid';

type AnyComponent = ComponentType<Record<string, never>>;

const components = new Map<ModuleLoader, Map<string, LazyExoticComponent<AnyComponent>>>();

/** The lazy component for export `name` of the module of `loader`; one per pair. */
export function lazyExport(loader: ModuleLoader, name: string): LazyExoticComponent<AnyComponent> {
  let byName = components.get(loader);
  if (!byName) {
    byName = new Map();
    components.set(loader, byName);
  }
  let component = byName.get(name);
  if (!component) {
    component = lazy(async () => {
      const mod = await loadModule(loader);
      const found = mod[name];
      if (typeof found !== 'function' && (typeof found !== 'object' || found === null)) {
        throw new Error(`page module has no export ${name}`);
      }
      return { default: found as AnyComponent };
    });
    byName.set(name, component);
  }
  return component;
}

/** Renders export `name` of the module, with `fallback` while it loads. */
export function LazyExport(props: { loader: ModuleLoader; name: string; fallback?: ReactNode }) {
  const Component = lazyExport(props.loader, props.name);
  return (
    <Suspense fallback={props.fallback ?? <PageSkeleton />}>
      <Component />
    </Suspense>
  );
}

/** Renders the page only when the `:id` of the URL is a UUID; otherwise the back link. */
export function UuidPage(props: { back: BackLink; children: ReactNode }) {
  const { id } = useParams();
  if (!isUuid(id)) return <DocNotFound back={props.back} />;
  return <>{props.children}</>;
}

export interface PageSpec {
  /** Where the page's module comes from. */
  readonly loader: ModuleLoader;
  /** The page's export name in that module. */
  readonly name: string;
  /** For detail pages: the `:id` must be a UUID, else this back link shows. */
  readonly back?: BackLink;
}

const specOfElements = new WeakMap<object, PageSpec>();

/** The route element of a page, remembered with its loader. */
export function pageElement(wanted: PageSpec): ReactElement {
  const page = <LazyExport loader={wanted.loader} name={wanted.name} />;
  const element = wanted.back ? <UuidPage back={wanted.back}>{page}</UuidPage> : page;
  specOfElements.set(element, wanted);
  return withLoader(element, wanted.loader);
}

/** What `pageElement` made `element` from, if it did. */
export function pageSpecOf(element: unknown): PageSpec | undefined {
  return typeof element === 'object' && element !== null ? specOfElements.get(element) : undefined;
}
