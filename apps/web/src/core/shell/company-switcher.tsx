// The company card of the rail: who you work for, and the way to another company.
import { Check, ChevronsUpDown } from 'lucide-react';
import { useCompany } from '@/core/company/company-context';
import { CompanyMark } from './company-mark';
import { menuKeyDown, usePopover } from './popover';
import { companyCaption, companyDisplayName } from './shell-rules';
import { SWITCHER_AR } from './strings';

export function CompanySwitcher({ compact = false, placement = 'below' }: { compact?: boolean; placement?: 'below' | 'side' }) {
  const { me, company, switchTo } = useCompany();
  const popover = usePopover<HTMLDivElement>();
  const name = companyDisplayName(company);
  const caption = companyCaption(company);
  const others = me.companies.length > 1;

  return (
    <div className="relative">
      <button
        ref={popover.buttonRef}
        type="button"
        aria-haspopup="true"
        aria-expanded={popover.open}
        aria-label={compact ? `${SWITCHER_AR.button}: ${name}` : undefined}
        title={compact ? name : undefined}
        onClick={popover.toggleMenu}
        className={`flex w-full items-center gap-3 rounded-xl text-start hover:bg-zinc-100 focus-visible:outline-2 focus-visible:outline-brand-600 dark:hover:bg-zinc-800 ${compact ? 'justify-center p-1' : 'border border-zinc-200 p-2 dark:border-zinc-800'}`}
      >
        <CompanyMark company={company} size={compact ? 'sm' : 'md'} />
        {compact ? null : (
          <>
            <span className="grid min-w-0 flex-1">
              <span className="truncate text-sm font-semibold">{name}</span>
              {caption ? <span className="truncate text-xs text-zinc-500 dark:text-zinc-400">{caption}</span> : null}
            </span>
            <ChevronsUpDown aria-hidden="true" size={16} className="shrink-0 text-zinc-400" />
          </>
        )}
      </button>
      {popover.open ? (
        <div
          ref={popover.panelRef}
          className={`absolute z-40 w-72 rounded-xl border border-zinc-200 bg-white p-2 shadow-lg dark:border-zinc-800 dark:bg-zinc-900 ${placement === 'side' ? 'start-full top-0 ms-2' : 'start-0 top-full mt-2'}`}
        >
          <p className="px-2 pb-2 pt-1 text-xs font-semibold text-zinc-500 dark:text-zinc-400">{SWITCHER_AR.title}</p>
          <div
            role="menu"
            aria-label={SWITCHER_AR.title}
            onKeyDown={(e) => menuKeyDown(e, () => popover.close(true))}
            className="grid gap-0.5"
          >
            {me.companies.map((entry) => {
              const current = entry.id === company.id;
              const entryCaption = companyCaption(entry);
              return (
                <button
                  key={entry.id}
                  type="button"
                  role="menuitem"
                  aria-current={current ? 'true' : undefined}
                  onClick={() => {
                    popover.close();
                    if (!current) switchTo(entry.id);
                  }}
                  className="flex items-center gap-3 rounded-lg p-2 text-start hover:bg-zinc-100 focus-visible:outline-2 focus-visible:outline-brand-600 dark:hover:bg-zinc-800"
                >
                  <CompanyMark company={entry} size="sm" />
                  <span className="grid min-w-0 flex-1">
                    <span className="truncate text-sm font-medium">{companyDisplayName(entry)}</span>
                    {entryCaption ? <span className="truncate text-xs text-zinc-500 dark:text-zinc-400">{entryCaption}</span> : null}
                  </span>
                  {current ? (
                    <span className="flex items-center gap-1 text-xs font-semibold text-brand-700 dark:text-brand-400">
                      <Check aria-hidden="true" size={14} />
                      {SWITCHER_AR.current}
                    </span>
                  ) : null}
                </button>
              );
            })}
          </div>
          {others ? null : <p className="px-2 pb-1 pt-2 text-xs text-zinc-500 dark:text-zinc-400">{SWITCHER_AR.onlyOne}</p>}
        </div>
      ) : null}
    </div>
  );
}
