import { afterEach, describe, expect, it, vi } from 'vitest';
import themeBoot from '../../public/theme-boot.js?raw';

function runThemeBoot(stored: string | null, systemDark: boolean) {
  if (stored === null) localStorage.removeItem('qalamor.theme');
  else localStorage.setItem('qalamor.theme', stored);
  vi.stubGlobal('matchMedia', (query: string) => ({
    matches: query === '(prefers-color-scheme: dark)' && systemDark,
  }));
  new Function(themeBoot)();
  return document.documentElement.classList.contains('dark');
}

afterEach(() => {
  document.documentElement.className = '';
  localStorage.clear();
  vi.unstubAllGlobals();
});

describe('theme-boot.js', () => {
  it.each([
    [null, false, false],
    [null, true, true],
    ['system', true, true],
    ['system', false, false],
    ['dark', false, true],
    ['light', true, false],
  ])('stored %j with dark system %s: dark %s', (stored, systemDark, want) => {
    expect(runThemeBoot(stored, systemDark)).toBe(want);
  });

  it('stays light when storage throws', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    expect(runThemeBoot('dark', true)).toBe(false);
  });

  it('sets nothing but the class', () => {
    runThemeBoot('dark', false);
    expect(document.documentElement.className).toBe('dark');
    expect(document.documentElement.getAttributeNames().sort()).toEqual(['class']);
  });
});
