// The tab bar of small screens. It steps aside while a text field has focus,
// so the on-screen keyboard does not push it over the form.
import { Ellipsis } from 'lucide-react';
import { useEffect, useState } from 'react';
import { useLocation } from 'react-router';
import { companyRelativePath } from '@/core/navigation';
import { AppLink } from '@/core/routing/app-link';
import { navIcon } from './nav-icons';
import { activeBottomTab, BOTTOM_TABS } from './shell-rules';
import { BOTTOM_TABS_AR, SHELL_AR } from './strings';

const TAB =
  'flex flex-1 flex-col items-center justify-center gap-0.5 py-1.5 text-[11px] font-medium focus-visible:outline-2 focus-visible:outline-offset-[-2px] focus-visible:outline-brand-600';

export function isTextField(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable || target instanceof HTMLTextAreaElement) return true;
  if (!(target instanceof HTMLInputElement)) return false;
  return !['checkbox', 'radio', 'button', 'submit', 'reset', 'range', 'color', 'file', 'image'].includes(target.type);
}

function useTextFieldFocused(): boolean {
  const [focused, setFocused] = useState(false);
  useEffect(() => {
    const onIn = (e: FocusEvent) => setFocused(isTextField(e.target));
    const onOut = () => setFocused(false);
    document.addEventListener('focusin', onIn);
    document.addEventListener('focusout', onOut);
    return () => {
      document.removeEventListener('focusin', onIn);
      document.removeEventListener('focusout', onOut);
    };
  }, []);
  return focused;
}

const TAB_ICONS = { dashboard: 'dashboard', sales: 'invoices', cash: 'banks', reports: 'reports' } as const;

export function BottomTabs({ onMore }: { onMore: () => void }) {
  const { pathname } = useLocation();
  const active = activeBottomTab(companyRelativePath(pathname));
  const hidden = useTextFieldFocused();
  if (hidden) return null;
  return (
    <nav
      aria-label={SHELL_AR.bottomTabs}
      className="fixed inset-x-0 bottom-0 z-30 flex border-t border-zinc-200 bg-white/95 pb-[env(safe-area-inset-bottom)] backdrop-blur lg:hidden dark:border-zinc-800 dark:bg-zinc-900/95"
    >
      {BOTTOM_TABS.map((tab) => {
        const Icon = navIcon(TAB_ICONS[tab.id]);
        const current = tab.id === active;
        return (
          <AppLink
            key={tab.id}
            to={tab.path}
            aria-current={current ? 'page' : undefined}
            className={`${TAB} ${current ? 'text-brand-700 dark:text-brand-400' : 'text-zinc-500 dark:text-zinc-400'}`}
          >
            <Icon aria-hidden="true" size={20} />
            {tab.label}
          </AppLink>
        );
      })}
      <button type="button" onClick={onMore} className={`${TAB} text-zinc-500 dark:text-zinc-400`}>
        <Ellipsis aria-hidden="true" size={20} />
        {BOTTOM_TABS_AR.more}
      </button>
    </nav>
  );
}
