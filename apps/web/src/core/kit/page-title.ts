// The document title. Pages publish their parts (a detail page its record text
// and section, a page header its text); the shell adds the navigation match.
import { useEffect, useRef, useSyncExternalStore } from 'react';
import { PRODUCT_TITLE_AR, TITLE_JOIN } from './strings';

export interface PageTitleParts {
  /** The record a detail page shows ("INV-0012"). */
  record?: string;
  /** The section the record belongs to ("الفواتير"). */
  section?: string;
  /** The page header text. */
  header?: string;
}

export interface DocumentTitleInput extends PageTitleParts {
  /** The navigation item matching the current path, and its group. */
  navPage?: string;
  navGroup?: string;
}

const clean = (text: string | undefined): string => (text ?? '').trim();

/**
 * The record text with its section, else the header text, else the navigation
 * page and group; then "قلمور". Empty parts are dropped, and a part equal to
 * the one before it (a group holding a single page of the same name) once.
 */
export function documentTitle(input: DocumentTitleInput): string {
  const record = clean(input.record);
  const header = clean(input.header);
  const parts = record ? [record, clean(input.section)] : header ? [header] : [clean(input.navPage), clean(input.navGroup)];
  const kept: string[] = [];
  for (const part of [...parts, PRODUCT_TITLE_AR]) {
    if (part !== '' && part !== kept[kept.length - 1]) kept.push(part);
  }
  return kept.join(TITLE_JOIN);
}

// Publishers in mount order; for each part the latest publisher that sets it wins.
const entries = new Map<symbol, PageTitleParts>();
const listeners = new Set<() => void>();
let snapshot: PageTitleParts = {};

function recompute(): void {
  const merged: PageTitleParts = {};
  for (const parts of entries.values()) {
    for (const key of ['record', 'section', 'header'] as const) {
      const value = clean(parts[key]);
      if (value !== '') merged[key] = value;
    }
  }
  const same = merged.record === snapshot.record && merged.section === snapshot.section && merged.header === snapshot.header;
  if (same) return;
  snapshot = merged;
  for (const listener of [...listeners]) listener();
}

/** The parts published now. */
export function pageTitleParts(): PageTitleParts {
  return snapshot;
}

export function subscribePageTitle(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

/** Publishes title parts while the calling component is mounted. */
export function usePageTitle(parts: PageTitleParts): void {
  const token = useRef<symbol | null>(null);
  const { record, section, header } = parts;

  useEffect(() => {
    const own = Symbol('page-title');
    token.current = own;
    entries.set(own, {});
    return () => {
      entries.delete(own);
      token.current = null;
      recompute();
    };
  }, []);

  useEffect(() => {
    if (token.current === null) return;
    entries.set(token.current, { record, section, header });
    recompute();
  }, [record, section, header]);
}

/** The published parts, re-rendering on change. */
export function usePageTitleParts(): PageTitleParts {
  return useSyncExternalStore(subscribePageTitle, pageTitleParts, pageTitleParts);
}

/** Forgets every publisher; for tests. */
export function resetPageTitle(): void {
  entries.clear();
  recompute();
}
