import { createBrowserRouter } from 'react-router';
import { registerPrefetchRoutes } from '@/core/routing/prefetch';
import { APP_ROUTES } from './routes';

/** The app's router over the browser's history; the table is also registered for prefetching. */
export function createAppRouter() {
  registerPrefetchRoutes(APP_ROUTES);
  return createBrowserRouter(APP_ROUTES);
}
