import { describe, expect, it } from 'vitest';
import { SETTINGS_GROUP_ORDER, SETTINGS_SECTIONS, settingsNavigation, settingsSectionFor, visibleSettingsSections } from './sections';

const keysOf = (list: readonly { key: string }[]) => list.map((s) => s.key);

describe('settings sections', () => {
  it.each([
    ['an owner', { isOwner: true, role: 'owner' }, ['support-access', 'v2']],
    ['a platform admin', { isOwner: true, role: 'super_admin' }, ['v2']],
    ['an admin', { isOwner: false, role: 'admin' }, []],
  ])('shows %s the owner-only sections %j', (_who, viewer, want) => {
    const visible = keysOf(visibleSettingsSections(viewer));
    expect(['support-access', 'v2'].filter((k) => visible.includes(k))).toEqual(want);
    expect(visible).toContain('device');
  });

  it('groups the sections in navigation order, each section in its own group', () => {
    const nav = settingsNavigation({ isOwner: true, role: 'owner' });
    expect(nav.map((g) => [g.label, keysOf(g.sections)])).toEqual([
      ['الشركة', ['company', 'profile']],
      ['المبيعات والمحاسبة', ['numbering', 'tax', 'currencies', 'expense-categories', 'templates', 'pos']],
      ['الفريق والصلاحيات', ['team', 'roles', 'activity', 'support-access']],
      ['النظام', ['modules', 'notifications', 'imports', 'backups', 'jofotara', 'v2', 'device']],
    ]);
    for (const s of SETTINGS_SECTIONS) expect(SETTINGS_GROUP_ORDER[s.group]).toContain(s.key);
    expect(Object.values(SETTINGS_GROUP_ORDER).flat().sort()).toEqual(keysOf(SETTINGS_SECTIONS).sort());
  });

  it.each([
    ['tax', 'tax'],
    ['nothing-here', 'company'],
    [undefined, 'company'],
  ])('opens %s as %s', (key, want) => {
    expect(settingsSectionFor(key).key).toBe(want);
  });
});
