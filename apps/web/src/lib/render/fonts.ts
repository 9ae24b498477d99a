// The document font families and their @font-face rules. Each weight is one
// woff2 file per Unicode subset among the UI's own assets under /fonts/,
// named family-weight-subset (e.g. /fonts/cairo-700-arabic.woff2).

import DOCUMENT_FONTS from './document-fonts.json';

export type FontSubset = 'arabic' | 'latin-ext' | 'latin';

export interface DocumentFont {
  family: string;
  weights: readonly number[];
  subsets: readonly FontSubset[];
}

// One table with scripts/fonts.mjs, which copies these files into public/fonts/.
export const AVAILABLE_FONTS = DOCUMENT_FONTS as readonly DocumentFont[];

export const DEFAULT_FONT = 'Cairo';

/** Drawn for `.num` and `.t-val` in families whose Latin digits read poorly. */
export const NUMERIC_FONT = 'Noto Sans Arabic';

const NUMERIC_FONT_FAMILIES: ReadonlySet<string> = new Set(['Almarai', 'Readex Pro', 'Tajawal', 'Rubik']);

// The standard web-font ranges of the three subsets.
export const UNICODE_RANGES: Readonly<Record<FontSubset, string>> = {
  arabic:
    'U+0600-06FF,U+0750-077F,U+0870-088E,U+0890-0891,U+0897-08E1,U+08E3-08FF,U+200C-200E,U+2010-2011,U+204F,U+2E41,U+FB50-FDFF,U+FE70-FE74,U+FE76-FEFC,U+102E0-102FB,U+10E60-10E7E,U+10EC2-10EC4,U+10EFC-10EFF,U+1EE00-1EEFF',
  'latin-ext':
    'U+0100-02BA,U+02BD-02C5,U+02C7-02CC,U+02CE-02D7,U+02DD-02FF,U+0304,U+0308,U+0329,U+1D00-1DBF,U+1E00-1E9F,U+1EF2-1EFF,U+2020,U+20A0-20AB,U+20AD-20C0,U+2113,U+2C60-2C7F,U+A720-A7FF',
  latin:
    'U+0000-00FF,U+0131,U+0152-0153,U+02BB-02BC,U+02C6,U+02DA,U+02DC,U+0304,U+0308,U+0329,U+2000-206F,U+20AC,U+2122,U+2191,U+2193,U+2212,U+2215,U+FEFF,U+FFFD',
};

export function isAvailableFont(family: unknown): family is string {
  return typeof family === 'string' && AVAILABLE_FONTS.some((f) => f.family === family);
}

export function fontOf(family: unknown): DocumentFont {
  return AVAILABLE_FONTS.find((f) => f.family === family) ?? (AVAILABLE_FONTS[0] as DocumentFont);
}

export function needsNumericFont(family: unknown): boolean {
  return typeof family === 'string' && NUMERIC_FONT_FAMILIES.has(family);
}

/** The served path of one file: /fonts/family-weight-subset.woff2. */
export function fontFilePath(family: string, weight: number, subset: FontSubset): string {
  return `/fonts/${family.toLowerCase().replace(/\s+/g, '-')}-${weight}-${subset}.woff2`;
}

/** One @font-face rule per file of the family (an unknown family is Cairo), on `origin`. */
export function fontFaceCss(family: unknown, origin: string, subset?: FontSubset): string {
  const font = fontOf(family);
  const base = origin.replace(/\/+$/, '');
  const rules: string[] = [];
  for (const weight of font.weights) {
    for (const s of font.subsets) {
      if (subset && s !== subset) continue;
      rules.push(
        `@font-face{font-family:'${font.family}';font-style:normal;font-weight:${weight};font-display:block;` +
          `src:url(${base}${fontFilePath(font.family, weight, s)}) format('woff2');unicode-range:${UNICODE_RANGES[s]}}`,
      );
    }
  }
  return rules.join('\n');
}
