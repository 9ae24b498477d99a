// The settings sections as data: key (the URL segment), label, navigation group,
// who may see them, and whether the command palette lists them.

export const SETTINGS_GROUPS = {
  company: 'الشركة',
  salesAccounting: 'المبيعات والمحاسبة',
  team: 'الفريق والصلاحيات',
  system: 'النظام',
} as const;

export type SettingsGroup = keyof typeof SETTINGS_GROUPS;

/**
 * Who sees a section beyond everyone who can open settings: `owner` is the owner
 * test of the company context (owner or platform admin), `owner-role` the company
 * role `owner` itself.
 */
export type SectionVisibility = 'all' | 'owner' | 'owner-role';

export interface SettingsSection {
  key: string;
  label: string;
  group: SettingsGroup;
  visibility: SectionVisibility;
  inPalette: boolean;
}

function section(key: string, label: string, group: SettingsGroup, extra: Partial<SettingsSection> = {}): SettingsSection {
  return { key, label, group, visibility: 'all', inPalette: true, ...extra };
}

/** Registry order; the first section is the default. */
export const SETTINGS_SECTIONS: readonly SettingsSection[] = [
  section('company', 'الشركة', 'company'),
  section('numbering', 'الترقيم', 'salesAccounting'),
  section('tax', 'الضرائب', 'salesAccounting'),
  section('team', 'الفريق', 'team'),
  section('roles', 'الأدوار والصلاحيات', 'team'),
  section('modules', 'الوحدات المفعّلة', 'system'),
  section('activity', 'سجل النشاطات', 'team'),
  section('notifications', 'الإشعارات', 'system'),
  section('pos', 'الكاشير', 'salesAccounting'),
  section('currencies', 'العملات', 'salesAccounting'),
  section('expense-categories', 'تصنيفات المصاريف', 'salesAccounting'),
  section('templates', 'القوالب والطباعة', 'salesAccounting'),
  section('profile', 'الملف العام', 'company'),
  section('imports', 'الاستيراد', 'system'),
  section('backups', 'النسخ الاحتياطي', 'system'),
  // Both names: the forms say جوفوترة, the e-invoicing messages «إعدادات JoFotara».
  section('jofotara', 'ربط JoFotara', 'system'),
  section('support-access', 'وصول فريق الدعم', 'team', { visibility: 'owner-role', inPalette: false }),
  section('v2', 'النظام الجديد', 'system', { visibility: 'owner', inPalette: false }),
  section('device', 'إعدادات هذا الجهاز', 'system', { inPalette: false }),
];

/** Order of the sections inside the navigation groups. */
export const SETTINGS_GROUP_ORDER: Readonly<Record<SettingsGroup, readonly string[]>> = {
  company: ['company', 'profile'],
  salesAccounting: ['numbering', 'tax', 'currencies', 'expense-categories', 'templates', 'pos'],
  team: ['team', 'roles', 'activity', 'support-access'],
  system: ['modules', 'notifications', 'imports', 'backups', 'jofotara', 'v2', 'device'],
};

export interface SectionViewer {
  isOwner: boolean;
  /** The company role, e.g. "owner" or "admin". */
  role: string;
}

export function sectionVisible(s: SettingsSection, viewer: SectionViewer): boolean {
  if (s.visibility === 'owner') return viewer.isOwner;
  if (s.visibility === 'owner-role') return viewer.role === 'owner';
  return true;
}

/** The sections this viewer sees, in registry order. */
export function visibleSettingsSections(
  viewer: SectionViewer,
  sections: readonly SettingsSection[] = SETTINGS_SECTIONS,
): SettingsSection[] {
  return sections.filter((s) => sectionVisible(s, viewer));
}

/** The navigation groups with the sections this viewer sees; empty groups dropped. */
export function settingsNavigation(viewer: SectionViewer): { group: SettingsGroup; label: string; sections: SettingsSection[] }[] {
  const byKey = new Map(SETTINGS_SECTIONS.map((s) => [s.key, s]));
  return (Object.keys(SETTINGS_GROUP_ORDER) as SettingsGroup[])
    .map((group) => ({
      group,
      label: SETTINGS_GROUPS[group],
      sections: SETTINGS_GROUP_ORDER[group]
        .map((key) => byKey.get(key))
        .filter((s): s is SettingsSection => s !== undefined && sectionVisible(s, viewer)),
    }))
    .filter((g) => g.sections.length > 0);
}

/** The section of a URL key; an unknown key gives the first section. */
export function settingsSectionFor(key: string | null | undefined): SettingsSection {
  const first = SETTINGS_SECTIONS[0] as SettingsSection;
  return SETTINGS_SECTIONS.find((s) => s.key === key) ?? first;
}
