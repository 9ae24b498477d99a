// What the palette offers before asking the back end, and how a query ranks
// it. The list is put together from sources: the navigation and quick-create
// catalogues here, and what the features add (the app names them all).
// Pure: no React, no network.
import { filterNav, filterQuickCreate, NAV_CATALOGUE, navGroupOf, navItems, type Can, type HasModule } from '@/core/navigation';
import { arabicScore, normalizeArabic } from '@/lib/text/arabic';
import { SEARCH_CUSTOMERS, SEARCH_INVOICES, SEARCH_PRODUCTS, SUBTITLE_CREATE } from './strings';

export type PaletteEntryKind = 'local' | 'record' | 'search';

export interface PaletteEntry {
  /** Unique within one list; also the option's element id suffix. */
  key: string;
  kind: PaletteEntryKind;
  title: string;
  subtitle?: string;
  /** Company-relative path. */
  path: string;
}

export interface PaletteAccess {
  can: Can;
  hasModule: HasModule;
}

/** At most this many local entries for a typed query. */
export const PALETTE_LOCAL_LIMIT = 16;

/** One local entry as a source gives it. */
export type PaletteItem = Omit<PaletteEntry, 'key' | 'kind'>;

/** The entries this user may open, in the source's order. */
export type PaletteSource = (access: PaletteAccess) => PaletteItem[];

function groupLabel(itemId: string): string | undefined {
  const groupId = navGroupOf(itemId);
  const group = NAV_CATALOGUE.find((e) => e.kind === 'group' && e.id === groupId);
  return group?.label;
}

/** The navigation items, each with its group as subtitle. */
export const NAVIGATION_PALETTE: PaletteSource = ({ can, hasModule }) =>
  navItems(filterNav(can, hasModule)).map((item) => ({ title: item.label, subtitle: groupLabel(item.id), path: item.path }));

/** The quick-create entries. */
export const QUICK_CREATE_PALETTE: PaletteSource = ({ can, hasModule }) =>
  filterQuickCreate(can, hasModule).map((create) => ({ title: create.title, subtitle: SUBTITLE_CREATE, path: create.path }));

/** Every local entry of the sources, in their order; the same title and path only once. */
export function paletteEntries(access: PaletteAccess, sources: readonly PaletteSource[]): PaletteEntry[] {
  const seen = new Set<string>();
  const entries: PaletteEntry[] = [];
  for (const source of sources) {
    for (const entry of source(access)) {
      const key = `${entry.title}\u0000${entry.path}`;
      if (seen.has(key)) continue;
      seen.add(key);
      entries.push({ ...entry, key: `local:${entries.length}`, kind: 'local' });
    }
  }
  return entries;
}

/** The score of one title: the Arabic match × 10, plus 5 for the very title. */
export function paletteScore(query: string, title: string): number {
  const bonus = normalizeArabic(title) === normalizeArabic(query) ? 5 : 0;
  return arabicScore(query, [title]) * 10 + bonus;
}

/** Entries matching the query, best first (ties keep their order), at most 16; all of them for an empty query. */
export function rankPalette(query: string, entries: readonly PaletteEntry[]): PaletteEntry[] {
  const q = query.trim();
  if (q === '') return [...entries];
  return entries
    .map((entry, index) => ({ entry, index, score: paletteScore(q, entry.title) }))
    .filter((row) => row.score > 0)
    .sort((a, b) => b.score - a.score || a.index - b.index)
    .slice(0, PALETTE_LOCAL_LIMIT)
    .map((row) => row.entry);
}

const LIST_SEARCHES = [
  { list: '/invoices', permission: 'invoices.view', title: SEARCH_INVOICES },
  { list: '/customers', permission: 'customers.view', title: SEARCH_CUSTOMERS },
  { list: '/products', permission: 'products.view', title: SEARCH_PRODUCTS },
] as const;

/** "Search the list for q" entries, last in the palette; none for an empty query. */
export function listSearchEntries(query: string, can: Can): PaletteEntry[] {
  const q = query.trim();
  if (q === '') return [];
  return LIST_SEARCHES.filter((s) => can(s.permission)).map((s) => ({
    key: `search:${s.list}`,
    kind: 'search',
    title: s.title(q),
    path: `${s.list}?q=${encodeURIComponent(q)}`,
  }));
}
