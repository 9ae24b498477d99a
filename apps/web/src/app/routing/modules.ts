// Where the frame's own pages come from: the company pages outside the
// features, and the elements outside the company routes, each loaded alone
// (one module per line). The features name their modules in their routes.ts.
import type { ModuleLoader } from '@/core/routing/module-cache';

export const MODULES = {
  newSystemHelp: () => import('./groups/new-system-help'),
  placeholder: () => import('./groups/placeholder'),
  AccountPage: () => import('@/core/account/pages/account-page'),
} satisfies Record<string, ModuleLoader>;

/** Elements outside the company routes, each loaded alone (one module per line). */
export const STAND_ALONE = {
  signIn: () => import('@/core/auth/pages/sign-in'),
  appShell: () => import('@/app/shell'),
  onboarding: () => import('./groups/onboarding'),
  forgotPassword: () => import('@/core/account/pages/forgot-password-page'),
  handoff: () => import('@/core/auth/pages/handoff-page'),
  handoffBegin: () => import('@/core/auth/pages/handoff-begin-page'),
  handoffToLive: () => import('@/core/auth/pages/handoff-to-live-page'),
} satisfies Record<string, ModuleLoader>;
