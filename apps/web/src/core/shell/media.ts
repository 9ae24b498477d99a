// Media-query state for layout choices that CSS alone cannot make.
import { useSyncExternalStore } from 'react';

export function useMediaQuery(query: string): boolean {
  return useSyncExternalStore(
    (listener) => {
      try {
        const list = window.matchMedia(query);
        list.addEventListener('change', listener);
        return () => list.removeEventListener('change', listener);
      } catch {
        return () => undefined;
      }
    },
    () => {
      try {
        return window.matchMedia(query).matches;
      } catch {
        return false;
      }
    },
    () => false,
  );
}

/** The rail shows labels from 1280 px; from 1024 to 1279 px it shows icons only. */
export const FULL_RAIL_QUERY = '(min-width: 1280px)';
