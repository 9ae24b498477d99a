// "إنشاء": the new documents and records this user may create here.
import { Plus } from 'lucide-react';
import { useCompany } from '@/core/company/company-context';
import { filterQuickCreate } from '@/core/navigation';
import { AppLink } from '@/core/routing/app-link';
import { menuKeyDown, usePopover } from './popover';
import { SHELL_AR } from './strings';

export function QuickCreateMenu({ compact = false }: { compact?: boolean }) {
  const { can, hasModule } = useCompany();
  const items = filterQuickCreate(can, hasModule);
  const popover = usePopover<HTMLDivElement>();
  if (items.length === 0) return null;

  return (
    <div className="relative">
      <button
        ref={popover.buttonRef}
        type="button"
        aria-haspopup="menu"
        aria-expanded={popover.open}
        aria-label={compact ? SHELL_AR.create : undefined}
        onClick={popover.toggleMenu}
        onKeyDown={(e) => {
          if (e.key === 'ArrowDown' && !popover.open) {
            e.preventDefault();
            popover.toggleMenu();
          }
        }}
        className={`inline-flex h-9 items-center justify-center gap-1.5 rounded-lg bg-brand-700 text-sm font-semibold text-white hover:bg-brand-800 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-brand-600 dark:bg-brand-500 dark:text-zinc-950 dark:hover:bg-brand-400 ${compact ? 'w-9' : 'px-3'}`}
      >
        <Plus aria-hidden="true" size={16} />
        {compact ? null : SHELL_AR.create}
      </button>
      {popover.open ? (
        <div
          ref={popover.panelRef}
          role="menu"
          aria-label={SHELL_AR.createMenu}
          onKeyDown={(e) => menuKeyDown(e, () => popover.close(true))}
          className="absolute end-0 top-full z-40 mt-2 grid max-h-[70vh] w-60 gap-0.5 overflow-y-auto rounded-xl border border-zinc-200 bg-white p-2 shadow-lg dark:border-zinc-800 dark:bg-zinc-900"
        >
          <p className="px-2 pb-1 pt-1 text-xs font-semibold text-zinc-500 dark:text-zinc-400">{SHELL_AR.createMenu}</p>
          {items.map(({ id, label, path, icon: Icon }) => (
            <AppLink
              key={id}
              to={path}
              role="menuitem"
              onClick={() => popover.close()}
              className="flex items-center gap-2 rounded-lg px-2 py-2 text-sm hover:bg-zinc-100 focus-visible:bg-zinc-100 focus-visible:outline-2 focus-visible:outline-brand-600 dark:hover:bg-zinc-800 dark:focus-visible:bg-zinc-800"
            >
              <Icon aria-hidden="true" size={16} className="text-zinc-500 dark:text-zinc-400" />
              {label}
            </AppLink>
          ))}
        </div>
      ) : null}
    </div>
  );
}
