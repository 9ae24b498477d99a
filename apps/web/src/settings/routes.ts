// The settings page, one route per section, loaded as one module.
import type { RouteObject } from 'react-router';
import type { ModuleLoader } from '@/core/routing/module-cache';
import { page, redirect } from '@/core/routing/route-objects';

export const MODULES = {
  settings: () => import('./groups/settings'),
} satisfies Record<string, ModuleLoader>;

export const COMPANY_ROUTES: RouteObject[] = [redirect('settings', 'company'), page('settings/:section', 'SettingsPage', MODULES.settings)];
