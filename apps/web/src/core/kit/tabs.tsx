import { useRef, type KeyboardEvent, type ReactNode } from 'react';
import { useLocation } from 'react-router';
import { AppLink } from '@/core/routing/app-link';
import { companyRelativePath } from '@/core/routing/company-href';
import { FOCUS_RING } from './button-styles';
import { formatCount } from './format';

export interface UTab<Id extends string = string> {
  id: Id;
  label: ReactNode;
  /** A count after the label; left out while unknown. */
  count?: number | null;
}

const TAB = 'inline-flex h-9 shrink-0 items-center gap-2 rounded-lg px-3 text-sm font-medium whitespace-nowrap transition-colors';
const TAB_IDLE = 'text-zinc-600 hover:bg-zinc-100 hover:text-zinc-900 dark:text-zinc-400 dark:hover:bg-zinc-800 dark:hover:text-zinc-100';
const TAB_ACTIVE = 'bg-white text-zinc-900 shadow-sm ring-1 ring-zinc-200 dark:bg-zinc-800 dark:text-zinc-50 dark:ring-zinc-700';
const STRIP = 'flex max-w-full gap-1 overflow-x-auto rounded-xl bg-zinc-100 p-1 dark:bg-zinc-900';

function Count(props: { value: number | null | undefined; active: boolean }) {
  if (props.value === null || props.value === undefined || !Number.isFinite(props.value)) return null;
  return (
    <span
      className={`rounded-full px-1.5 text-xs tabular-nums ${props.active ? 'bg-brand-50 text-brand-800 dark:bg-brand-400/15 dark:text-brand-300' : 'bg-zinc-200/70 text-zinc-600 dark:bg-zinc-800 dark:text-zinc-400'}`}
    >
      {formatCount(props.value)}
    </span>
  );
}

/** Whether the element sits in right-to-left text (the app's default). */
function isRtl(el: Element): boolean {
  return el.closest('[dir]')?.getAttribute('dir') !== 'ltr';
}

/** Status tabs: one of them chosen; arrow keys move along the strip and choose. */
export function UTabs<Id extends string>(props: {
  tabs: readonly UTab<Id>[];
  value: Id;
  onChange: (id: Id) => void;
  label: string;
  className?: string;
}) {
  const refs = useRef(new Map<Id, HTMLButtonElement>());
  const { tabs, value, onChange } = props;

  const move = (event: KeyboardEvent<HTMLButtonElement>, index: number) => {
    const forwardKey = isRtl(event.currentTarget) ? 'ArrowLeft' : 'ArrowRight';
    const backKey = forwardKey === 'ArrowLeft' ? 'ArrowRight' : 'ArrowLeft';
    let next: number | null = null;
    if (event.key === forwardKey) next = (index + 1) % tabs.length;
    else if (event.key === backKey) next = (index - 1 + tabs.length) % tabs.length;
    else if (event.key === 'Home') next = 0;
    else if (event.key === 'End') next = tabs.length - 1;
    if (next === null) return;
    event.preventDefault();
    const tab = tabs[next];
    if (!tab) return;
    refs.current.get(tab.id)?.focus();
    if (tab.id !== value) onChange(tab.id);
  };

  return (
    <div role="tablist" aria-label={props.label} className={`${STRIP}${props.className ? ` ${props.className}` : ''}`}>
      {tabs.map((tab, i) => {
        const active = tab.id === value;
        return (
          <button
            key={tab.id}
            ref={(el) => {
              if (el) refs.current.set(tab.id, el);
              else refs.current.delete(tab.id);
            }}
            type="button"
            role="tab"
            aria-selected={active}
            tabIndex={active ? 0 : -1}
            className={`${TAB} ${active ? TAB_ACTIVE : TAB_IDLE} ${FOCUS_RING}`}
            onClick={() => {
              if (!active) onChange(tab.id);
            }}
            onKeyDown={(e) => move(e, i)}
          >
            {tab.label}
            <Count value={tab.count} active={active} />
          </button>
        );
      })}
    </div>
  );
}

export interface LinkTab {
  /** Company-relative path. */
  to: string;
  label: ReactNode;
  count?: number | null;
  /** More paths on which this tab counts as the current one. */
  activeOn?: readonly string[];
}

const pathOf = (to: string): string => to.split(/[?#]/, 1)[0] ?? to;

/** The tab whose path (or extra path) equals the current one or prefixes it before "/"; the longest wins. */
export function activeLinkTab(tabs: readonly LinkTab[], path: string): number {
  let best = -1;
  let bestLength = -1;
  tabs.forEach((tab, i) => {
    for (const candidate of [tab.to, ...(tab.activeOn ?? [])].map(pathOf)) {
      const hit = path === candidate || path.startsWith(candidate.endsWith('/') ? candidate : `${candidate}/`);
      if (hit && candidate.length > bestLength) {
        best = i;
        bestLength = candidate.length;
      }
    }
  });
  return best;
}

/** Tabs that are links; the current one follows the path. */
export function LinkTabs(props: { tabs: readonly LinkTab[]; label: string; className?: string }) {
  const location = useLocation();
  const active = activeLinkTab(props.tabs, companyRelativePath(location.pathname));
  return (
    <nav aria-label={props.label} className={`${STRIP}${props.className ? ` ${props.className}` : ''}`}>
      {props.tabs.map((tab, i) => (
        <AppLink
          key={tab.to}
          to={tab.to}
          aria-current={i === active ? 'page' : undefined}
          className={`${TAB} ${i === active ? TAB_ACTIVE : TAB_IDLE} ${FOCUS_RING}`}
        >
          {tab.label}
          <Count value={tab.count} active={i === active} />
        </AppLink>
      ))}
    </nav>
  );
}
