// The complete route table, put together from each feature's routes.ts and
// the frame's own pages. Company routes are relative to `/c/:companyId`.
import type { RouteObject } from 'react-router';
import * as accounting from '@/accounting/routes';
import * as dashboard from '@/dashboard/routes';
import * as inventory from '@/inventory/routes';
import * as optional from '@/modules/routes';
import * as pos from '@/pos/routes';
import * as purchasing from '@/purchasing/routes';
import * as reports from '@/reports/routes';
import * as sales from '@/sales/routes';
import * as settings from '@/settings/routes';
import { withLoader } from '@/core/routing/element-loaders';
import { page, redirect, standAlone } from '@/core/routing/route-objects';
import { ActiveCompanyRedirect } from './active-company-redirect';
import { CompanyGuard } from './company-guard';
import { MODULES, STAND_ALONE } from './modules';
import { SignInGate } from './sign-in-gate';
import { SignInGuard } from './sign-in-guard';

export const COMPANY_ROUTES: RouteObject[] = [
  redirect(undefined, 'dashboard'),
  ...dashboard.COMPANY_ROUTES,
  redirect('switch', '../dashboard'),
  ...sales.COMPANY_ROUTES,
  ...purchasing.COMPANY_ROUTES,
  ...pos.COMPANY_ROUTES,
  ...inventory.COMPANY_ROUTES,
  ...accounting.COMPANY_ROUTES,
  ...reports.COMPANY_ROUTES,
  ...optional.COMPANY_ROUTES,
  page('account', 'AccountPage', MODULES.AccountPage),
  page('help/new-system', 'NewSystemHelp', MODULES.newSystemHelp),
  ...settings.COMPANY_ROUTES,
  page('soon/:id', 'ComingSoon', MODULES.placeholder),
  page('*', 'NotFound', MODULES.placeholder),
];

export const APP_ROUTES: RouteObject[] = [
  { path: '/signin', element: withLoader(<SignInGate />, STAND_ALONE.signIn) },
  standAlone('/register', STAND_ALONE.onboarding, 'RegisterPage'),
  standAlone('/invite', STAND_ALONE.onboarding, 'InvitePage'),
  standAlone('/forgot-password', STAND_ALONE.forgotPassword, 'ForgotPasswordPage'),
  ...sales.PUBLIC_ROUTES,
  standAlone('/auth/handoff', STAND_ALONE.handoff, 'HandoffPage'),
  standAlone('/auth/handoff/begin', STAND_ALONE.handoffBegin, 'HandoffBeginPage'),
  standAlone('/auth/handoff/to-live', STAND_ALONE.handoffToLive, 'HandoffToLivePage'),
  {
    element: <SignInGuard />,
    children: [
      {
        path: 'c/:companyId',
        element: withLoader(<CompanyGuard />, STAND_ALONE.appShell),
        children: COMPANY_ROUTES,
      },
      { path: '*', element: <ActiveCompanyRedirect /> },
    ],
  },
];
