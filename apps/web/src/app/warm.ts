import { warmModule } from '@/core/routing/module-cache';
import { prefetchPath } from '@/core/routing/prefetch';
import { STAND_ALONE } from './routing/modules';
import { firstPageToWarm } from './warm-first-page';

/** Starts the first page's modules (the route table must be registered first). */
export function warmFirstPage(location: Pick<Location, 'pathname' | 'search'>, sessionHeld: boolean): void {
  const warm = firstPageToWarm(location.pathname, location.search, sessionHeld);
  if (warm.kind === 'signin') warmModule(STAND_ALONE.signIn);
  else if (warm.kind === 'path') prefetchPath(warm.path);
}
