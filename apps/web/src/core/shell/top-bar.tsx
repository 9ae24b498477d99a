// The bar above the page on wide screens.
import { Blocks, CircleHelp, Moon, Search, Sun } from 'lucide-react';
import { usePalette } from '@/core/palette';
import { AppLink } from '@/core/routing/app-link';
import { NotificationsBell } from './notifications-bell';
import { QuickCreateMenu } from './quick-create-menu';
import { browserPlatform, paletteShortcutText } from './shell-rules';
import { SHELL_AR } from './strings';
import { BAR_LINK, ICON_BUTTON } from './styles';
import { setTheme, useTheme } from './theme-store';

export function ThemeToggle() {
  const { dark } = useTheme();
  const label = dark ? SHELL_AR.lightMode : SHELL_AR.darkMode;
  return (
    <button type="button" aria-label={label} title={label} onClick={() => setTheme(dark ? 'light' : 'dark')} className={ICON_BUTTON}>
      {dark ? <Sun aria-hidden="true" size={18} /> : <Moon aria-hidden="true" size={18} />}
    </button>
  );
}

export function TopBar() {
  const palette = usePalette();
  return (
    <header
      aria-label={SHELL_AR.topBar}
      className="sticky top-0 z-20 hidden h-14 items-center gap-2 border-b border-zinc-200 bg-white/90 px-4 backdrop-blur lg:flex dark:border-zinc-800 dark:bg-zinc-900/90"
    >
      <button
        type="button"
        onClick={palette.open}
        aria-keyshortcuts="Control+K Meta+K"
        className="flex h-9 w-full max-w-md items-center gap-2 rounded-lg border border-zinc-200 bg-zinc-50 px-3 text-sm text-zinc-500 hover:border-zinc-300 hover:bg-white focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 dark:border-zinc-700 dark:bg-zinc-800/60 dark:text-zinc-400 dark:hover:bg-zinc-800"
      >
        <Search aria-hidden="true" size={16} className="shrink-0" />
        <span className="min-w-0 flex-1 truncate text-start">{SHELL_AR.paletteButton}</span>
        <kbd
          dir="ltr"
          className="rounded border border-zinc-300 bg-white px-1.5 py-0.5 font-sans text-[11px] text-zinc-500 dark:border-zinc-600 dark:bg-zinc-900"
        >
          {paletteShortcutText(browserPlatform())}
        </kbd>
      </button>
      <div className="ms-auto flex items-center gap-1">
        <QuickCreateMenu />
        <AppLink to="/settings/modules" className={BAR_LINK}>
          <Blocks aria-hidden="true" size={16} />
          {SHELL_AR.modulesLink}
        </AppLink>
        <NotificationsBell />
        <AppLink to="/support" className={BAR_LINK}>
          <CircleHelp aria-hidden="true" size={16} />
          {SHELL_AR.help}
        </AppLink>
        <ThemeToggle />
      </div>
    </header>
  );
}
