// The dashboard page, loaded alone; its figures start loading with the account.
import type { RouteObject } from 'react-router';
import type { ModuleLoader } from '@/core/routing/module-cache';
import { page } from '@/core/routing/route-objects';

export { prefetchDashboardForPath } from './api/dashboard';

export const MODULES = {
  Dashboard: () => import('./pages/dashboard'),
} satisfies Record<string, ModuleLoader>;

export const COMPANY_ROUTES: RouteObject[] = [page('dashboard', 'Dashboard', MODULES.Dashboard)];
