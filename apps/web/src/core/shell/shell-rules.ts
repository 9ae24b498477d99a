// Pure rules of the shell: the company's shown name and mark, the role's name,
// the user's shown name, the bottom tab of a path, and the profile gate.
import { companyInitials } from '@/core/navigation';
import type { MeCompany } from '@/core/api/me';
import { roleName } from '@/core/permissions';
import { BOTTOM_TABS_AR, SHELL_AR } from './strings';

export function companyDisplayName(company: Pick<MeCompany, 'name' | 'name_ar'>): string {
  const arabic = typeof company.name_ar === 'string' ? company.name_ar.trim() : '';
  return arabic !== '' ? arabic : (company.name ?? '').trim();
}

/** The Latin name when the company has both and they differ. */
export function companySecondaryName(company: Pick<MeCompany, 'name' | 'name_ar'>): string | null {
  const arabic = typeof company.name_ar === 'string' ? company.name_ar.trim() : '';
  const latin = (company.name ?? '').trim();
  return arabic !== '' && latin !== '' && latin !== arabic ? latin : null;
}

/** The logo when it is an https image, else the first character of the initials. */
export function companyMark(company: Pick<MeCompany, 'name' | 'name_ar' | 'logo_url'>): { logo: string } | { letter: string } {
  const logo = typeof company.logo_url === 'string' ? company.logo_url : '';
  if (logo.startsWith('https://')) return { logo };
  return { letter: Array.from(companyInitials(companyDisplayName(company)))[0] ?? '؟' };
}

/** Role name and city joined by " · ". */
export function companyCaption(company: Pick<MeCompany, 'role' | 'city'>): string {
  const city = typeof company.city === 'string' ? company.city.trim() : '';
  return [roleName(company.role), city].filter((part) => part !== '').join(' · ');
}

/** Full name, else the e-mail's local part. */
export function userDisplayName(user: { email?: string | null; full_name?: string | null }): string {
  const full = typeof user.full_name === 'string' ? user.full_name.trim() : '';
  if (full !== '') return full;
  const email = typeof user.email === 'string' ? user.email : '';
  return email.split('@', 1)[0] ?? '';
}

export type BottomTabId = 'dashboard' | 'sales' | 'cash' | 'reports';

export const BOTTOM_TABS: ReadonlyArray<{ id: BottomTabId; label: string; path: string; prefixes: readonly string[] }> = [
  { id: 'dashboard', label: BOTTOM_TABS_AR.dashboard, path: '/dashboard', prefixes: ['/dashboard'] },
  {
    id: 'sales',
    label: BOTTOM_TABS_AR.sales,
    path: '/invoices',
    prefixes: ['/invoices', '/customers', '/receipts', '/quotes', '/credit-notes'],
  },
  { id: 'cash', label: BOTTOM_TABS_AR.cash, path: '/banks', prefixes: ['/banks', '/cheques'] },
  { id: 'reports', label: BOTTOM_TABS_AR.reports, path: '/reports', prefixes: ['/reports', '/vat', '/statements'] },
];

/** The bottom tab of a company-relative path, or null ("المزيد" covers the rest). */
export function activeBottomTab(path: string): BottomTabId | null {
  for (const tab of BOTTOM_TABS) {
    if (tab.prefixes.some((prefix) => path === prefix || path.startsWith(`${prefix}/`))) return tab.id;
  }
  return null;
}

const PLACEHOLDER_NAMES = ['شركتي', 'My Company'];

function collapseSpaces(text: string): string {
  return text.replace(/\s+/g, ' ').trim();
}

/** An owner or admin of a company without a real name must name it first. */
export function needsProfileGate(company: Pick<MeCompany, 'name' | 'name_ar' | 'role'>): boolean {
  if (!['owner', 'admin', 'super_admin'].includes(company.role)) return false;
  const name = collapseSpaces(companyDisplayName(company));
  return name === '' || PLACEHOLDER_NAMES.includes(name);
}

export const BUSINESS_TYPES = ['retail', 'services', 'restaurant', 'contracting', 'industry', 'freelance', 'other'] as const;
export type BusinessType = (typeof BUSINESS_TYPES)[number];

export const GOVERNORATES = [
  'عمان',
  'إربد',
  'الزرقاء',
  'المفرق',
  'عجلون',
  'جرش',
  'مادبا',
  'البلقاء',
  'الكرك',
  'الطفيلة',
  'معان',
  'العقبة',
] as const;
export const OTHER_CITY = 'أخرى';

export interface ProfileGateInput {
  name: string;
  businessType: string;
  /** Asked only when the company has no city. */
  city: string | null;
}

export interface ProfileGateErrors {
  name?: string;
  businessType?: string;
}

/** The write of the gate, or the field errors that stop it. */
export function profileGatePayload(
  company: Pick<MeCompany, 'name'> & { name_en?: unknown },
  input: ProfileGateInput,
  texts: { nameError: string; typeError: string },
): { ok: true; body: Record<string, string> } | { ok: false; errors: ProfileGateErrors } {
  const name = collapseSpaces(input.name);
  const errors: ProfileGateErrors = {};
  const length = Array.from(name).length;
  if (length < 2 || length > 120 || PLACEHOLDER_NAMES.includes(name)) errors.name = texts.nameError;
  if (!(BUSINESS_TYPES as readonly string[]).includes(input.businessType)) errors.businessType = texts.typeError;
  if (errors.name || errors.businessType) return { ok: false, errors };
  const body: Record<string, string> = { name_ar: name, business_type: input.businessType };
  // The Latin name follows the new one only while it is empty or the placeholder.
  const latin = (typeof company.name_en === 'string' ? company.name_en : (company.name ?? '')).trim();
  if (latin === '' || latin === 'My Company') body.name = name;
  if (input.city !== null && (GOVERNORATES as readonly string[]).includes(input.city)) body.province = input.city;
  return { ok: true, body };
}

/** The palette's shortcut as the keyboard in front of the user names it: ⌘ only on Apple systems. */
export function paletteShortcutText(platform: string): string {
  return /mac|iphone|ipad|ipod/i.test(platform) ? SHELL_AR.paletteShortcutMac : SHELL_AR.paletteShortcut;
}

/** The platform name the browser view gives (the newer field first). */
export function browserPlatform(nav: Navigator | undefined = typeof navigator === 'undefined' ? undefined : navigator): string {
  const data = (nav as (Navigator & { userAgentData?: { platform?: string } }) | undefined)?.userAgentData;
  return data?.platform || nav?.platform || nav?.userAgent || '';
}
