// Navigation filtering and the current item, shared by the rail, the drawer and the palette.
import { companyRelativePath as relativeToCompany } from '@/core/routing/company-href';
import { NAV_CATALOGUE, type NavEntry, type NavItem, type NavLink } from './catalogue';

export type Can = (permission: string) => boolean;
export type HasModule = (name: string) => boolean;

function passes(entry: { permission?: string; module?: string }, can: Can, hasModule: HasModule): boolean {
  return (entry.module === undefined || hasModule(entry.module)) && (entry.permission === undefined || can(entry.permission));
}

function asLink(item: NavItem): NavLink {
  return { ...item, kind: 'link' };
}

/** The catalogue as this user in this company sees it. */
export function filterNav(can: Can, hasModule: HasModule, entries: readonly NavEntry[] = NAV_CATALOGUE): NavEntry[] {
  const kept: NavEntry[] = [];
  for (const entry of entries) {
    if (entry.kind === 'separator') {
      kept.push(entry);
    } else if (entry.kind === 'link') {
      if (passes(entry, can, hasModule)) kept.push(entry);
    } else {
      if (!passes(entry, can, hasModule)) continue;
      const items = entry.items.filter((item) => passes(item, can, hasModule));
      const only = items[0];
      if (items.length === 1 && only) kept.push(asLink(only));
      else if (items.length > 1) kept.push({ ...entry, items });
    }
  }
  // Separators only between entries, never two in a row.
  return kept.filter((entry, i) => {
    if (entry.kind !== 'separator') return true;
    const next = kept[i + 1];
    return i > 0 && next !== undefined && next.kind !== 'separator';
  });
}

/** Every item of the entries, single links included, in display order. */
export function navItems(entries: readonly NavEntry[] = NAV_CATALOGUE): NavItem[] {
  return entries.flatMap((entry) => (entry.kind === 'group' ? [...entry.items] : entry.kind === 'link' ? [entry] : []));
}

/** The path inside the company: without "/c/<id>", query and fragment; "/" when empty. */
export function companyRelativePath(path: string): string {
  return relativeToCompany(path.split(/[?#]/, 1)[0] ?? '');
}

function matchLength(current: string, candidate: string): number {
  return current === candidate || current.startsWith(`${candidate}/`) ? candidate.length : -1;
}

/** Id of the current item for a path: the longest item path equal to it or a prefix of it. */
export function activeNavItem(path: string, entries: readonly NavEntry[] = NAV_CATALOGUE): string | null {
  const current = companyRelativePath(path);
  let best: { id: string; length: number } | null = null;
  for (const item of navItems(entries)) {
    for (const candidate of [item.path, ...(item.activePaths ?? [])]) {
      const length = matchLength(current, candidate);
      if (length >= 0 && (best === null || length > best.length)) best = { id: item.id, length };
    }
  }
  return best?.id ?? null;
}

/** Id of the group holding an item, so it can open by itself; null for single links. */
export function navGroupOf(itemId: string, entries: readonly NavEntry[] = NAV_CATALOGUE): string | null {
  for (const entry of entries) {
    if (entry.kind === 'group' && entry.items.some((item) => item.id === itemId)) return entry.id;
  }
  return null;
}
