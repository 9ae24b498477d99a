// The account at the foot of the rail: the account page, the theme and sign-out.
import { LogOut, Monitor, Moon, Sun, UserRound } from 'lucide-react';
import { useAuth } from '@/core/auth/auth-provider';
import { useCompany } from '@/core/company/company-context';
import { useActionLock } from '@/core/kit';
import { userInitials } from '@/core/navigation';
import { AppLink } from '@/core/routing/app-link';
import { menuKeyDown, usePopover } from './popover';
import { userDisplayName } from './shell-rules';
import { USER_MENU_AR } from './strings';
import { setTheme, useTheme, type ThemeChoice } from './theme-store';

const ROW =
  'flex w-full items-center gap-2 rounded-lg px-2 py-2 text-sm text-start hover:bg-zinc-100 focus-visible:outline-2 focus-visible:outline-brand-600 disabled:opacity-60 dark:hover:bg-zinc-800';

const THEMES: ReadonlyArray<{ value: ThemeChoice; label: string; icon: typeof Sun }> = [
  { value: 'light', label: USER_MENU_AR.light, icon: Sun },
  { value: 'dark', label: USER_MENU_AR.dark, icon: Moon },
  { value: 'system', label: USER_MENU_AR.system, icon: Monitor },
];

export function UserMenu({ compact = false, placement = 'above' }: { compact?: boolean; placement?: 'above' | 'side' }) {
  const { me } = useCompany();
  const auth = useAuth();
  const { theme } = useTheme();
  const popover = usePopover<HTMLDivElement>();
  const signOut = useActionLock();
  const name = userDisplayName(me.user);

  return (
    <div className="relative">
      <button
        ref={popover.buttonRef}
        type="button"
        aria-haspopup="menu"
        aria-expanded={popover.open}
        aria-label={USER_MENU_AR.label}
        title={compact ? name : undefined}
        onClick={popover.toggleMenu}
        className={`flex w-full items-center gap-3 rounded-xl p-2 text-start hover:bg-zinc-100 focus-visible:outline-2 focus-visible:outline-brand-600 dark:hover:bg-zinc-800 ${compact ? 'justify-center' : ''}`}
      >
        <span
          aria-hidden="true"
          className="grid size-8 shrink-0 place-items-center rounded-full bg-zinc-200 text-xs font-bold text-zinc-700 dark:bg-zinc-700 dark:text-zinc-100"
        >
          {userInitials(name) || <UserRound size={16} />}
        </span>
        {compact ? null : (
          <span className="grid min-w-0 flex-1">
            <span className="truncate text-sm font-medium">{name}</span>
            <span className="truncate text-xs text-zinc-500 dark:text-zinc-400" dir="ltr">
              {me.user.email}
            </span>
          </span>
        )}
      </button>
      {popover.open ? (
        <div
          ref={popover.panelRef}
          role="menu"
          aria-label={USER_MENU_AR.label}
          onKeyDown={(e) => menuKeyDown(e, () => popover.close(true))}
          className={`absolute z-40 w-64 rounded-xl border border-zinc-200 bg-white p-2 shadow-lg dark:border-zinc-800 dark:bg-zinc-900 ${placement === 'side' ? 'start-full bottom-0 ms-2' : 'bottom-full start-0 mb-2'}`}
        >
          <div className="border-b border-zinc-200 px-2 pb-2 dark:border-zinc-800">
            <p className="truncate text-sm font-semibold">{name}</p>
            <p className="truncate text-xs text-zinc-500 dark:text-zinc-400" dir="ltr">
              {me.user.email}
            </p>
          </div>
          <AppLink to="/account" role="menuitem" className={`${ROW} mt-1`} onClick={() => popover.close()}>
            <UserRound aria-hidden="true" size={16} />
            {USER_MENU_AR.account}
          </AppLink>
          <p className="px-2 pb-1 pt-2 text-xs font-semibold text-zinc-500 dark:text-zinc-400" id="theme-choice-label">
            {USER_MENU_AR.theme}
          </p>
          <div role="group" aria-labelledby="theme-choice-label" className="grid grid-cols-3 gap-1 px-1">
            {THEMES.map(({ value, label, icon: Icon }) => (
              <button
                key={value}
                type="button"
                role="menuitemradio"
                aria-checked={theme === value}
                onClick={() => setTheme(value)}
                className={`flex flex-col items-center gap-1 rounded-lg border px-1 py-2 text-xs focus-visible:outline-2 focus-visible:outline-brand-600 ${theme === value ? 'border-brand-600 bg-brand-50 text-brand-800 dark:border-brand-400 dark:bg-brand-500/15 dark:text-brand-300' : 'border-zinc-200 hover:bg-zinc-50 dark:border-zinc-700 dark:hover:bg-zinc-800'}`}
              >
                <Icon aria-hidden="true" size={16} />
                {label}
              </button>
            ))}
          </div>
          <button
            type="button"
            role="menuitem"
            disabled={signOut.busy}
            aria-busy={signOut.busy}
            onClick={() => void signOut.run(() => auth.signOut())}
            className={`${ROW} mt-2 text-red-700 dark:text-red-400`}
          >
            <LogOut aria-hidden="true" size={16} />
            {USER_MENU_AR.signOut}
          </button>
        </div>
      ) : null}
    </div>
  );
}
