// The app bar of small screens.
import { Menu, Search } from 'lucide-react';
import { usePalette } from '@/core/palette';
import { CompanySwitcher } from './company-switcher';
import { NotificationsBell } from './notifications-bell';
import { QuickCreateMenu } from './quick-create-menu';
import { SHELL_AR } from './strings';
import { ICON_BUTTON } from './styles';

export function MobileBar({ onMenu }: { onMenu: () => void }) {
  const palette = usePalette();
  return (
    <header className="sticky top-0 z-20 flex h-14 items-center gap-1 border-b border-zinc-200 bg-white/95 px-2 backdrop-blur lg:hidden dark:border-zinc-800 dark:bg-zinc-900/95">
      <button type="button" onClick={onMenu} aria-label={SHELL_AR.menuButton} className={ICON_BUTTON}>
        <Menu aria-hidden="true" size={20} />
      </button>
      <div className="min-w-0 flex-1">
        <CompanySwitcher />
      </div>
      <button type="button" onClick={palette.open} aria-label={SHELL_AR.search} className={ICON_BUTTON}>
        <Search aria-hidden="true" size={18} />
      </button>
      <NotificationsBell />
      <QuickCreateMenu compact />
    </header>
  );
}
