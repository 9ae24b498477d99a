// The optional modules' pages (payroll, projects, appointments, support),
// loaded together as one module, and the public company profile.
import type { RouteObject } from 'react-router';
import type { ModuleLoader } from '@/core/routing/module-cache';
import { page } from '@/core/routing/route-objects';

export const MODULES = {
  misc: () => import('./groups/misc'),
} satisfies Record<string, ModuleLoader>;

/** Pages outside the company routes: the profile shows at `/c/<handle>` without signing in. */
export const STAND_ALONE = {
  companyProfile: () => import('./pages/company-profile-page'),
} satisfies Record<string, ModuleLoader>;

const G = MODULES.misc;

export const COMPANY_ROUTES: RouteObject[] = [
  page('payroll', 'PayrollPage', G),
  page('payroll/employees', 'EmployeesPage', G),
  page('payroll/employees/:id', 'EmployeeDetailPage', G),
  page('projects', 'ProjectsPage', G),
  page('projects/:id', 'ProjectDetailPage', G),
  page('appointments', 'AppointmentsPage', G),
  page('support', 'SupportPage', G),
  page('support/new', 'SupportPage', G),
  page('support/:id', 'SupportTicketPage', G),
];
