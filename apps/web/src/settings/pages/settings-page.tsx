// The settings page: the section navigation by groups, the header, and the
// section of the URL (an unknown key, or one this viewer may not see, shows
// the first section). Sections not built yet show the interim state.
import { useParams } from 'react-router';
import { useCompany } from '@/core/company/company-context';
import { FOCUS_RING } from '@/core/kit';
import { ComingSoonState } from '@/core/pages/coming-soon';
import { PageHeader } from '@/core/pages/page-header';
import { AppLink } from '@/core/routing/app-link';
import {
  sectionVisible,
  settingsNavigation,
  settingsSectionFor,
  SETTINGS_SECTIONS,
  type SectionViewer,
  type SettingsSection,
} from '../sections';
import { DeviceSettingsPage } from './device-settings-page';
import { JoFotaraSettingsPage } from './jofotara-settings-page';
import { SETTINGS_EYEBROW_AR, SETTINGS_NAV_AR } from './strings';

/** The section shown for a URL key and a viewer. */
export function shownSection(key: string | undefined, viewer: SectionViewer): SettingsSection {
  const wanted = settingsSectionFor(key);
  if (sectionVisible(wanted, viewer)) return wanted;
  return SETTINGS_SECTIONS.find((s) => sectionVisible(s, viewer)) ?? wanted;
}

function SectionBody(props: { section: SettingsSection }) {
  if (props.section.key === 'device') return <DeviceSettingsPage />;
  if (props.section.key === 'jofotara') return <JoFotaraSettingsPage />;
  return <ComingSoonState label={props.section.label} />;
}

const LINK = `flex h-9 items-center rounded-lg px-3 text-sm transition-colors ${FOCUS_RING}`;
const LINK_IDLE = 'text-zinc-600 hover:bg-zinc-100 hover:text-zinc-900 dark:text-zinc-400 dark:hover:bg-zinc-800 dark:hover:text-zinc-100';
const LINK_ACTIVE = 'bg-brand-50 font-semibold text-brand-800 dark:bg-brand-400/10 dark:text-brand-300';

function SettingsNav(props: { viewer: SectionViewer; current: string }) {
  const groups = settingsNavigation(props.viewer);
  return (
    <nav aria-label={SETTINGS_NAV_AR} className="min-w-0">
      <div className="flex gap-4 overflow-x-auto pb-1 lg:grid lg:gap-5 lg:overflow-visible">
        {groups.map((g) => (
          <div key={g.group} className="grid shrink-0 content-start gap-1">
            <p className="px-3 text-xs font-semibold text-zinc-500 dark:text-zinc-400">{g.label}</p>
            <ul className="flex gap-1 lg:grid">
              {g.sections.map((s) => (
                <li key={s.key}>
                  <AppLink
                    to={`/settings/${s.key}`}
                    aria-current={s.key === props.current ? 'page' : undefined}
                    className={`${LINK} whitespace-nowrap ${s.key === props.current ? LINK_ACTIVE : LINK_IDLE}`}
                  >
                    {s.label}
                  </AppLink>
                </li>
              ))}
            </ul>
          </div>
        ))}
      </div>
    </nav>
  );
}

export function SettingsPage() {
  const { section: key } = useParams();
  const { company, isOwner } = useCompany();
  const viewer: SectionViewer = { isOwner, role: company.role };
  const section = shownSection(key, viewer);
  return (
    <div data-page="SettingsPage" data-section={section.key} className="grid gap-6 p-4 md:p-6">
      <PageHeader eyebrow={SETTINGS_EYEBROW_AR} title={section.label} />
      <div className="grid gap-6 lg:grid-cols-[14rem_minmax(0,1fr)]">
        <SettingsNav viewer={viewer} current={section.key} />
        <div className="min-w-0">
          <SectionBody section={section} />
        </div>
      </div>
    </div>
  );
}
