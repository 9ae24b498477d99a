// Which navigation groups the user left open, remembered across runs.
import { useCallback, useState } from 'react';

export const NAV_OPEN_STORAGE_KEY = 'qalamor.nav.open';

export function readOpenGroups(): string[] {
  try {
    const parsed: unknown = JSON.parse(window.localStorage.getItem(NAV_OPEN_STORAGE_KEY) ?? '[]');
    return Array.isArray(parsed) ? parsed.filter((id): id is string => typeof id === 'string') : [];
  } catch {
    return [];
  }
}

function storeOpenGroups(ids: readonly string[]): void {
  try {
    window.localStorage.setItem(NAV_OPEN_STORAGE_KEY, JSON.stringify(ids));
  } catch {
    // Storage unavailable: the groups stay open for this run only.
  }
}

/** Open groups plus the one holding the active item, which opens on its own. */
export function useOpenGroups(activeGroup: string | null): {
  isOpen: (id: string) => boolean;
  toggle: (id: string) => void;
} {
  const [open, setOpen] = useState<string[]>(readOpenGroups);
  const isOpen = useCallback((id: string) => open.includes(id) || id === activeGroup, [open, activeGroup]);
  const toggle = useCallback(
    (id: string) => {
      setOpen((was) => {
        const shown = was.includes(id) || id === activeGroup;
        const next = shown ? was.filter((g) => g !== id) : [...was, id];
        storeOpenGroups(next);
        return next;
      });
    },
    [activeGroup],
  );
  return { isOpen, toggle };
}
