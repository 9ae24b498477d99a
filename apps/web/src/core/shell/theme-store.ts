// The light/dark choice. The same key as /theme-boot.js, which applies it before
// first paint; this store keeps it applied while the app runs, following the
// system scheme live while the choice is "system".
import { useSyncExternalStore } from 'react';

export type ThemeChoice = 'light' | 'dark' | 'system';

export const THEME_STORAGE_KEY = 'qalamor.theme';

const listeners = new Set<() => void>();
let choice: ThemeChoice = readStoredTheme();

export function parseThemeChoice(value: string | null | undefined): ThemeChoice {
  return value === 'light' || value === 'dark' ? value : 'system';
}

function readStoredTheme(): ThemeChoice {
  try {
    return parseThemeChoice(window.localStorage.getItem(THEME_STORAGE_KEY));
  } catch {
    return 'system';
  }
}

function systemPrefersDark(): boolean {
  try {
    return window.matchMedia('(prefers-color-scheme: dark)').matches;
  } catch {
    return false;
  }
}

/** Whether a choice shows dark under the given system preference. */
export function isDarkTheme(theme: ThemeChoice, systemDark: boolean): boolean {
  return theme === 'dark' || (theme === 'system' && systemDark);
}

function apply(): void {
  document.documentElement.classList.toggle('dark', isDarkTheme(choice, systemPrefersDark()));
  for (const listener of listeners) listener();
}

export function currentTheme(): ThemeChoice {
  return choice;
}

/** The theme as shown right now, after the system preference. */
export function shownDark(): boolean {
  return document.documentElement.classList.contains('dark');
}

export function setTheme(next: ThemeChoice): void {
  choice = next;
  try {
    window.localStorage.setItem(THEME_STORAGE_KEY, next);
  } catch {
    // Private modes: the choice lasts for this run only.
  }
  apply();
}

let watching = false;
function watchSystem(): void {
  if (watching) return;
  watching = true;
  try {
    window.matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => {
      if (choice === 'system') apply();
    });
  } catch {
    // No media queries (tests): nothing to follow.
  }
}

function subscribe(listener: () => void): () => void {
  watchSystem();
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** `[choice, shownDark]`, re-rendering on every change. */
export function useTheme(): { theme: ThemeChoice; dark: boolean } {
  const theme = useSyncExternalStore(subscribe, currentTheme, currentTheme);
  const dark = useSyncExternalStore(subscribe, shownDark, () => false);
  return { theme, dark };
}
