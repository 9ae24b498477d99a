// The document font families and their @font-face rules. Each weight is one
// woff2 file per Unicode subset among the UI's own assets under /fonts/,
// named family-weight-subset (e.g. /fonts/cairo-700-arabic.woff2). A family
// the UI itself draws with (Noto Sans Arabic) uses the UI's variable faces
// instead, one file per subset for every weight, so it is shipped once.
// Documents carry the Arabic and Latin subsets only: a printed document never
// inlined the Latin-extended faces, and the preview now draws what prints.

import DOCUMENT_FONTS from './document-fonts.json';

export type FontSubset = 'arabic' | 'latin-ext' | 'latin';

export interface DocumentFont {
  family: string;
  weights: readonly number[];
  subsets: readonly FontSubset[];
  /** File prefix of the UI's variable face of the same family, when there is one. */
  variable?: string;
}

/** The version in the UI faces' file names, as scripts/fonts.mjs writes them. */
export const UI_FONT_VERSION = 'v1';

// One table with scripts/fonts.mjs, which copies these files into public/fonts/.
export const AVAILABLE_FONTS = DOCUMENT_FONTS as readonly DocumentFont[];

export const DEFAULT_FONT = 'Cairo';

/** Drawn for `.num` and `.t-val` in families whose Latin digits read poorly. */
export const NUMERIC_FONT = 'Noto Sans Arabic';

const NUMERIC_FONT_FAMILIES: ReadonlySet<string> = new Set(['Almarai', 'Readex Pro', 'Tajawal', 'Rubik']);

// The ranges of the three subsets as the @fontsource packages ship them (scripts/fonts.test.ts
// holds them to the packages).
export const UNICODE_RANGES: Readonly<Record<FontSubset, string>> = {
  arabic:
    'U+0600-06FF,U+0750-077F,U+0870-088E,U+0890-0891,U+0897-08E1,U+08E3-08FF,U+200C-200E,U+2010-2011,U+204F,U+2E41,U+FB50-FDFF,U+FE70-FE74,U+FE76-FEFC,U+102E0-102FB,U+10E60-10E7E,U+10EC2-10EC4,U+10EFC-10EFF,U+1EE00-1EE03,U+1EE05-1EE1F,U+1EE21-1EE22,U+1EE24,U+1EE27,U+1EE29-1EE32,U+1EE34-1EE37,U+1EE39,U+1EE3B,U+1EE42,U+1EE47,U+1EE49,U+1EE4B,U+1EE4D-1EE4F,U+1EE51-1EE52,U+1EE54,U+1EE57,U+1EE59,U+1EE5B,U+1EE5D,U+1EE5F,U+1EE61-1EE62,U+1EE64,U+1EE67-1EE6A,U+1EE6C-1EE72,U+1EE74-1EE77,U+1EE79-1EE7C,U+1EE7E,U+1EE80-1EE89,U+1EE8B-1EE9B,U+1EEA1-1EEA3,U+1EEA5-1EEA9,U+1EEAB-1EEBB,U+1EEF0-1EEF1',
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

/**
 * The served path of one file: /fonts/family-weight-subset.woff2, or for a
 * family with a variable face the UI's own file of the subset, whatever the weight.
 */
export function fontFilePath(family: string, weight: number, subset: FontSubset): string {
  const variable = AVAILABLE_FONTS.find((f) => f.family === family)?.variable;
  if (variable) return `/fonts/${variable}-${subset}.${UI_FONT_VERSION}.woff2`;
  return `/fonts/${family.toLowerCase().replace(/\s+/g, '-')}-${weight}-${subset}.woff2`;
}

function faceRule(family: string, weight: string, url: string, subset: FontSubset): string {
  return (
    `@font-face{font-family:'${family}';font-style:normal;font-weight:${weight};font-display:block;` +
    `src:url(${url}) format('woff2');unicode-range:${UNICODE_RANGES[subset]}}`
  );
}

/** One @font-face rule per file of the family (an unknown family is Cairo), on `origin`. */
export function fontFaceCss(family: unknown, origin: string, subset?: FontSubset): string {
  const font = fontOf(family);
  const base = origin.replace(/\/+$/, '');
  const subsets = font.subsets.filter((s) => !subset || s === subset);
  if (font.variable) {
    // One face spans the weights the documents ask for, as the UI declares it.
    const span = `${Math.min(...font.weights)} ${Math.max(...font.weights)}`;
    const first = font.weights[0] ?? 400;
    return subsets.map((s) => faceRule(font.family, span, base + fontFilePath(font.family, first, s), s)).join('\n');
  }
  return font.weights
    .flatMap((weight) => subsets.map((s) => faceRule(font.family, String(weight), base + fontFilePath(font.family, weight, s), s)))
    .join('\n');
}
