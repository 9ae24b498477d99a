// Keeps document.title to the page's own title parts, else the navigation
// item of the path and its group, then "قلمور".
import { useEffect } from 'react';
import { useLocation } from 'react-router';
import { documentTitle, usePageTitleParts } from '@/core/kit/page-title';
import { activeNavItem, NAV_CATALOGUE, navItems } from '@/core/navigation';

/** The catalogue's page and group labels for a path (longest match). */
export function navTitleOf(path: string): { navPage?: string; navGroup?: string } {
  const id = activeNavItem(path);
  if (id === null) return {};
  const page = navItems().find((item) => item.id === id)?.label;
  const group = NAV_CATALOGUE.find((entry) => entry.kind === 'group' && entry.items.some((item) => item.id === id));
  return { navPage: page, navGroup: group?.label };
}

export function DocumentTitle() {
  const parts = usePageTitleParts();
  const { pathname } = useLocation();
  const title = documentTitle({ ...parts, ...navTitleOf(pathname) });
  useEffect(() => {
    document.title = title;
  }, [title]);
  return null;
}
