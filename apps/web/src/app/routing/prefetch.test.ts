// Which modules a path needs, read from the complete route table.
import { afterEach, describe, expect, it } from 'vitest';
import * as dashboard from '@/dashboard/routes';
import * as pos from '@/pos/routes';
import * as reports from '@/reports/routes';
import * as sales from '@/sales/routes';
import { isModuleStarted, resetModuleCache, type ModuleLoader } from '@/core/routing/module-cache';
import { loadersForPath, prefetchPath, registerPrefetchRoutes } from '@/core/routing/prefetch';
import { MODULES, STAND_ALONE } from './modules';
import { APP_ROUTES } from './routes';

afterEach(() => {
  resetModuleCache();
});

describe('loadersForPath', () => {
  it.each<[string, ModuleLoader[]]>([
    ['/c/_/dashboard', [STAND_ALONE.appShell, dashboard.MODULES.Dashboard]],
    ['/c/_/invoices/new?customer=1#top', [STAND_ALONE.appShell, sales.MODULES.sales]],
    ['/c/_/invoices/0f8e2c7a-3b1d-4e5f-9a6b-7c8d9e0f1a2b', [STAND_ALONE.appShell, sales.MODULES.InvoiceDetail]],
    ['/c/_/reports/aging', [STAND_ALONE.appShell, reports.MODULES.reports]],
    ['/c/_/no/such/page', [STAND_ALONE.appShell, MODULES.placeholder]],
    ['/signin?next=%2F', [STAND_ALONE.signIn]],
    ['/view/quote/abc', [sales.STAND_ALONE.publicDocuments]],
    ['/invoices', []],
  ])('%s needs the right modules', (path, want) => {
    expect(loadersForPath(path, APP_ROUTES)).toEqual(want);
  });
});

describe('prefetchPath', () => {
  it('starts each matched module once', () => {
    registerPrefetchRoutes(APP_ROUTES);
    prefetchPath('/c/_/pos/sessions');
    expect(isModuleStarted(STAND_ALONE.appShell)).toBe(true);
    expect(isModuleStarted(pos.MODULES.pos)).toBe(true);
    expect(isModuleStarted(sales.MODULES.sales)).toBe(false);
  });
});
