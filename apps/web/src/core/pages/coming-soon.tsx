import { Hourglass } from 'lucide-react';
import { useParams } from 'react-router';
import { AppLink } from '@/core/routing/app-link';
import { currentSystemDashboard } from './current-system';
import { OUTLINE_LINK, PRIMARY_LINK } from './link-styles';
import { PageHeader } from './page-header';
import { findSoonEntry } from './soon-lookup';
import { SOON_AR, SOON_HOME_AR, SOON_OPEN_CURRENT_AR, SOON_STATE_TITLE_AR, SOON_TEXT_AFTER_AR, SOON_TEXT_BEFORE_AR } from './strings';

/** The "moving soon" state: the screen still works in the current system. */
export function ComingSoonState(props: { label: string; current?: string | null }) {
  // No current system configured: no button, rather than a link to somewhere made up.
  const current = props.current === undefined ? currentSystemDashboard() : props.current;
  return (
    <section className="grid max-w-xl gap-4 rounded-2xl border border-dashed border-zinc-300 p-6 dark:border-zinc-600">
      <Hourglass aria-hidden="true" className="size-8 text-amber-500" />
      <h2 className="text-lg font-semibold">{SOON_STATE_TITLE_AR}</h2>
      <p className="text-zinc-600 dark:text-zinc-300">
        {SOON_TEXT_BEFORE_AR}
        {props.label}
        {SOON_TEXT_AFTER_AR}
      </p>
      <div className="flex flex-wrap gap-2">
        <AppLink to="/dashboard" className={PRIMARY_LINK}>
          {SOON_HOME_AR}
        </AppLink>
        {current ? (
          <a href={current} target="_blank" rel="noopener noreferrer" className={OUTLINE_LINK}>
            {SOON_OPEN_CURRENT_AR}
          </a>
        ) : null}
      </div>
    </section>
  );
}

/** `soon/:id`: a screen of the navigation that has not moved yet. */
export function ComingSoon() {
  const { id = '' } = useParams();
  const entry = findSoonEntry(id);
  const label = entry?.label ?? SOON_AR;
  return (
    <div className="grid gap-6 p-6">
      <PageHeader title={label} eyebrow={entry?.group} />
      <ComingSoonState label={label} />
    </div>
  );
}
