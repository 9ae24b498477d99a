// The navigation rail of wide screens; from 1024 to 1279 px only icons show.
import { useCompany } from '@/core/company/company-context';
import { filterNav } from '@/core/navigation';
import { AppLink } from '@/core/routing/app-link';
import { CompanySwitcher } from './company-switcher';
import { FULL_RAIL_QUERY, useMediaQuery } from './media';
import { NavTree } from './nav-tree';
import { SHELL_AR } from './strings';
import { UserMenu } from './user-menu';

/** The product's nib mark: the "qalam" of the name. */
export function NibMark() {
  return (
    <svg aria-hidden="true" viewBox="0 0 36 36" className="size-8 shrink-0">
      <rect width="36" height="36" rx="10" className="fill-brand-700 dark:fill-brand-500" />
      <path
        d="M18 7 L27 22 L18 29 L9 22 Z M18 16 L18 24"
        className="fill-none stroke-white dark:stroke-zinc-950"
        strokeWidth="2.5"
        strokeLinejoin="round"
        strokeLinecap="round"
      />
    </svg>
  );
}

/** What the rail and the drawer both hold: wordmark, company, navigation, account. */
export function RailContent({ compact, onNavigate }: { compact: boolean; onNavigate?: () => void }) {
  const { can, hasModule } = useCompany();
  const entries = filterNav(can, hasModule);
  return (
    <div className="flex h-full min-h-0 flex-col gap-3 p-3">
      <div className={`flex items-center ${compact ? 'justify-center' : 'px-2'} pt-1`}>
        <AppLink
          to="/dashboard"
          aria-label={SHELL_AR.wordmark}
          className="flex items-center gap-2 rounded-lg focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600"
        >
          <NibMark />
          {compact ? null : <span className="text-lg font-bold tracking-tight">{SHELL_AR.wordmark}</span>}
        </AppLink>
      </div>
      <CompanySwitcher compact={compact} placement={compact ? 'side' : 'below'} />
      <nav aria-label={SHELL_AR.modulesNav} className="-mx-1 min-h-0 flex-1 overflow-y-auto px-1">
        <NavTree entries={entries} compact={compact} onNavigate={onNavigate} />
      </nav>
      <div className="border-t border-zinc-200 pt-2 dark:border-zinc-800">
        <UserMenu compact={compact} placement={compact ? 'side' : 'above'} />
      </div>
    </div>
  );
}

export function Rail() {
  const full = useMediaQuery(FULL_RAIL_QUERY);
  return (
    <aside
      aria-label={SHELL_AR.mainMenu}
      className="sticky top-0 hidden h-dvh shrink-0 border-e border-zinc-200 bg-white lg:block lg:w-[72px] xl:w-64 dark:border-zinc-800 dark:bg-zinc-900"
    >
      <RailContent compact={!full} />
    </aside>
  );
}
