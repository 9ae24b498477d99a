// The permission and module questions every screen asks through the company context.
import { ADMIN_EXCLUSIONS, ALL, ALWAYS_ON_MODULES, FALLBACK_ROLE, MODULE_KEYS, ROLE_PERMISSIONS } from './catalogue';

/** The part of a company record the permission rules read. */
export type CompanyAccess = {
  role: string;
  /** An explicit grant list; null or absent means the role's built-in entry applies. */
  permissions?: readonly string[] | null;
};

export function canFor(company: CompanyAccess, key: string): boolean {
  // An explicit list is the whole answer, whatever the role.
  if (company.permissions != null) return company.permissions.includes(key);
  if (company.role === 'admin' && ADMIN_EXCLUSIONS.includes(key)) return false;
  const entry = Object.hasOwn(ROLE_PERMISSIONS, company.role) ? ROLE_PERMISSIONS[company.role] : ROLE_PERMISSIONS[FALLBACK_ROLE];
  if (!entry) return false;
  return entry.includes(ALL) || entry.includes(key);
}

/** `modules` is the company's list of switched-on modules, or null when all are on. */
export function hasModuleFor(modules: readonly string[] | null | undefined, name: string): boolean {
  if (ALWAYS_ON_MODULES.includes(name)) return true;
  if (!Object.hasOwn(MODULE_KEYS, name)) return true;
  if (modules == null) return true;
  const stored = MODULE_KEYS[name];
  return stored !== undefined && modules.includes(stored);
}

export function isOwnerRole(role: string): boolean {
  return role === 'owner' || role === 'super_admin';
}
