// The navigation of the rail and the drawer: single links, groups that open
// in place (or as a side pop-over in the compact rail) and separators.
import { ChevronDown } from 'lucide-react';
import { useId } from 'react';
import { useLocation } from 'react-router';
import { activeNavItem, navGroupOf, type NavEntry, type NavGroup, type NavItem } from '@/core/navigation';
import { AppLink } from '@/core/routing/app-link';
import { navIcon } from './nav-icons';
import { useOpenGroups } from './nav-open-groups';
import { usePopover } from './popover';

const ITEM =
  'flex w-full items-center gap-3 rounded-lg px-3 py-2 text-sm text-zinc-700 hover:bg-zinc-100 hover:text-zinc-950 focus-visible:outline-2 focus-visible:outline-offset-[-2px] focus-visible:outline-brand-600 dark:text-zinc-300 dark:hover:bg-zinc-800 dark:hover:text-white dark:focus-visible:outline-brand-400';
const ITEM_ACTIVE =
  'bg-brand-50 font-semibold text-brand-800 hover:bg-brand-50 hover:text-brand-900 dark:bg-brand-500/15 dark:text-brand-300 dark:hover:bg-brand-500/20';

interface TreeProps {
  entries: readonly NavEntry[];
  compact: boolean;
  /** Any link was followed (the drawer closes). */
  onNavigate?: () => void;
}

function ItemLink(props: { item: NavItem; active: boolean; compact: boolean; onNavigate?: () => void; nested?: boolean }) {
  const Icon = navIcon(props.item.id);
  return (
    <AppLink
      to={props.item.path}
      aria-current={props.active ? 'page' : undefined}
      title={props.compact ? props.item.label : undefined}
      aria-label={props.compact ? props.item.label : undefined}
      onClick={props.onNavigate}
      className={`${ITEM} ${props.active ? ITEM_ACTIVE : ''} ${props.compact ? 'justify-center px-0' : ''} ${props.nested ? 'ps-10' : ''}`}
    >
      {props.nested ? null : <Icon aria-hidden="true" size={18} className="shrink-0" />}
      {props.compact ? null : <span className="min-w-0 flex-1 truncate">{props.item.label}</span>}
    </AppLink>
  );
}

function GroupInPlace(props: { group: NavGroup; open: boolean; toggle: () => void; active: string | null; onNavigate?: () => void }) {
  const Icon = navIcon(props.group.id);
  const listId = useId();
  const holdsActive = props.group.items.some((item) => item.id === props.active);
  return (
    <li>
      <button
        type="button"
        aria-expanded={props.open}
        aria-controls={listId}
        onClick={props.toggle}
        className={`${ITEM} ${holdsActive ? 'font-semibold text-zinc-950 dark:text-white' : ''}`}
      >
        <Icon aria-hidden="true" size={18} className="shrink-0" />
        <span className="min-w-0 flex-1 truncate text-start">{props.group.label}</span>
        <ChevronDown aria-hidden="true" size={16} className={`shrink-0 transition-transform ${props.open ? 'rotate-180' : ''}`} />
      </button>
      <ul id={listId} hidden={!props.open} className="mt-0.5 grid gap-0.5">
        {props.group.items.map((item) => (
          <li key={item.id}>
            <ItemLink item={item} active={item.id === props.active} compact={false} nested onNavigate={props.onNavigate} />
          </li>
        ))}
      </ul>
    </li>
  );
}

function GroupPopover(props: { group: NavGroup; active: string | null }) {
  const Icon = navIcon(props.group.id);
  const popover = usePopover<HTMLDivElement>();
  const holdsActive = props.group.items.some((item) => item.id === props.active);
  return (
    <li className="relative">
      <button
        ref={popover.buttonRef}
        type="button"
        aria-expanded={popover.open}
        aria-label={props.group.label}
        title={props.group.label}
        onClick={popover.toggle}
        className={`${ITEM} justify-center px-0 ${holdsActive ? ITEM_ACTIVE : ''}`}
      >
        <Icon aria-hidden="true" size={18} />
      </button>
      {popover.open ? (
        <div
          ref={popover.panelRef}
          className="absolute start-full top-0 z-40 ms-2 w-[248px] rounded-xl border border-zinc-200 bg-white p-2 shadow-lg dark:border-zinc-800 dark:bg-zinc-900"
        >
          <p className="px-3 pb-1 pt-1 text-xs font-semibold text-zinc-500 dark:text-zinc-400">{props.group.label}</p>
          <ul className="grid gap-0.5">
            {props.group.items.map((item) => (
              <li key={item.id}>
                <ItemLink item={item} active={item.id === props.active} compact={false} onNavigate={() => popover.close()} />
              </li>
            ))}
          </ul>
        </div>
      ) : null}
    </li>
  );
}

export function NavTree({ entries, compact, onNavigate }: TreeProps) {
  const { pathname } = useLocation();
  const active = activeNavItem(pathname, entries);
  const activeGroup = active ? navGroupOf(active, entries) : null;
  const groups = useOpenGroups(activeGroup);
  return (
    <ul className="grid gap-0.5">
      {entries.map((entry) => {
        if (entry.kind === 'separator') {
          return (
            <li
              key={entry.id}
              role="presentation"
              className={compact ? 'my-2 border-t border-zinc-200 dark:border-zinc-800' : 'px-3 pb-1 pt-4'}
            >
              {compact ? null : <span className="text-xs font-semibold text-zinc-500 dark:text-zinc-400">{entry.label}</span>}
            </li>
          );
        }
        if (entry.kind === 'link') {
          return (
            <li key={entry.id}>
              <ItemLink item={entry} active={entry.id === active} compact={compact} onNavigate={onNavigate} />
            </li>
          );
        }
        return compact ? (
          <GroupPopover key={entry.id} group={entry} active={active} />
        ) : (
          <GroupInPlace
            key={entry.id}
            group={entry}
            open={groups.isOpen(entry.id)}
            toggle={() => groups.toggle(entry.id)}
            active={active}
            onNavigate={onNavigate}
          />
        );
      })}
    </ul>
  );
}
