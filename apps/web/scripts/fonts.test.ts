// @vitest-environment node
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { AVAILABLE_FONTS, fontFilePath, UNICODE_RANGES } from '../src/lib/render/fonts';
import { buildDocumentFonts, buildUiFonts, documentFontName, fontFaceRule, parseFontsourceCss, pruneFonts, servedName } from './fonts.mjs';

const webRoot = resolve(fileURLToPath(new URL('.', import.meta.url)), '..');

const PACKAGE_CSS = `
/* inter-latin-ext-wght-normal */
@font-face {
  font-family: 'Inter Variable';
  font-weight: 100 900;
  src: url(./files/inter-latin-ext-wght-normal.woff2) format('woff2-variations');
  unicode-range: U+0100-02BA,U+1E00-1E9F;
}
/* inter-latin-wght-normal */
@font-face {
  font-family: 'Inter Variable';
  src: url(./files/inter-latin-wght-normal.woff2) format('woff2-variations');
  unicode-range: U+0000-00FF, U+2212;
}
@font-face {
  font-family: 'Inter Variable';
  src: url(./files/inter-latin-opsz-normal.woff2) format('woff2-variations');
  unicode-range: U+0000-00FF;
}
`;

describe('parseFontsourceCss', () => {
  it('reads weight-axis faces in package order', () => {
    expect(parseFontsourceCss(PACKAGE_CSS, 'inter')).toEqual([
      { family: 'Inter Variable', file: 'inter-latin-ext-wght-normal.woff2', subset: 'latin-ext', unicodeRange: 'U+0100-02BA,U+1E00-1E9F' },
      { family: 'Inter Variable', file: 'inter-latin-wght-normal.woff2', subset: 'latin', unicodeRange: 'U+0000-00FF, U+2212' },
    ]);
  });

  it('writes a same-origin rule for weights 400 to 700', () => {
    const [face] = parseFontsourceCss(PACKAGE_CSS, 'inter');
    const rule = fontFaceRule(face!, 'inter');
    expect(rule).toContain("src: url(/fonts/inter-latin-ext.v1.woff2) format('woff2');");
    expect(rule).toContain('font-weight: 400 700;');
    expect(rule).toContain('font-display: swap;');
    expect(rule).toContain('unicode-range: U+0100-02BA,U+1E00-1E9F;');
    expect(servedName('noto-sans-arabic', 'arabic')).toBe('noto-sans-arabic-arabic.v1.woff2');
  });
});

describe('buildUiFonts', () => {
  let out: string | undefined;
  afterEach(() => {
    if (out) rmSync(out, { recursive: true, force: true });
    out = undefined;
  });

  it('copies every UI face from the installed packages', () => {
    out = mkdtempSync(join(tmpdir(), 'qalamor-fonts-'));
    symlinkSync(join(webRoot, 'node_modules'), join(out, 'node_modules'));
    const written = buildUiFonts(out);
    expect(written.sort()).toEqual([
      'inter-latin.v1.woff2',
      'noto-sans-arabic-arabic.v1.woff2',
      'noto-sans-arabic-latin-ext.v1.woff2',
      'noto-sans-arabic-latin.v1.woff2',
      'noto-sans-arabic-math.v1.woff2',
      'noto-sans-arabic-symbols.v1.woff2',
    ]);
    const css = readFileSync(join(out, 'public', 'fonts', 'ui-fonts.css'), 'utf8');
    expect(css.match(/@font-face/g)).toHaveLength(written.length);
    expect(css).not.toMatch(/https?:/);
    for (const name of written) {
      expect(css).toContain(`url(/fonts/${name})`);
      // woff2 files start with the signature "wOF2".
      expect(
        readFileSync(join(out, 'public', 'fonts', name))
          .subarray(0, 4)
          .toString('latin1'),
      ).toBe('wOF2');
    }
  });
});

describe('document fonts', () => {
  let out: string;
  beforeEach(() => {
    out = mkdtempSync(join(tmpdir(), 'qalamor-doc-fonts-'));
    symlinkSync(join(webRoot, 'node_modules'), join(out, 'node_modules'));
    mkdirSync(join(out, 'src', 'lib', 'render'), { recursive: true });
    copyFileSync(join(webRoot, 'src/lib/render/document-fonts.json'), join(out, 'src/lib/render/document-fonts.json'));
  });
  afterEach(() => rmSync(out, { recursive: true, force: true }));

  it('serves every file of the document font table under the name the renderer asks for', () => {
    const ui: string[] = buildUiFonts(out);
    const written: string[] = buildDocumentFonts(out);
    const served = new Set([...ui, ...written].map((name) => `/fonts/${name}`));
    const wanted = AVAILABLE_FONTS.flatMap((f) => f.weights.flatMap((w) => f.subsets.map((s) => fontFilePath(f.family, w, s))));
    expect(wanted.filter((path) => !served.has(path))).toEqual([]);
    // Every static file is one the renderer asks for: none is shipped for nothing.
    expect(written.map((name) => `/fonts/${name}`).filter((path) => !wanted.includes(path))).toEqual([]);
    expect(documentFontName('IBM Plex Sans Arabic', 600, 'latin')).toBe('ibm-plex-sans-arabic-600-latin.woff2');
  });

  it("ships a family the UI draws with once: documents take the UI's variable faces", () => {
    const written: string[] = buildDocumentFonts(out);
    expect(written.filter((name) => name.startsWith('noto-sans-arabic'))).toEqual([]);
    for (const subset of ['arabic', 'latin'] as const)
      expect(fontFilePath('Noto Sans Arabic', 600, subset)).toBe(`/fonts/${servedName('noto-sans-arabic', subset)}`);
  });

  it('gives each document face the unicode range its package ships', () => {
    for (const font of AVAILABLE_FONTS) {
      const id = font.family.toLowerCase().replace(/\s+/g, '-');
      const css = font.variable
        ? readFileSync(join(webRoot, 'node_modules/@fontsource-variable', id, 'wght.css'), 'utf8')
        : readFileSync(join(webRoot, 'node_modules/@fontsource', id, `${font.weights[0]}.css`), 'utf8');
      for (const subset of font.subsets) {
        const rule = new RegExp(`/\\* ${id}-${subset}-(?:wght|\\d+)-normal \\*/[^}]*unicode-range:\\s*([^;]+);`).exec(css);
        expect(rule?.[1]?.trim(), `${font.family} ${subset}`).toBe(UNICODE_RANGES[subset]);
      }
    }
  });

  it('removes faces an earlier run left behind', () => {
    const fonts = join(out, 'public', 'fonts');
    mkdirSync(fonts, { recursive: true });
    writeFileSync(join(fonts, 'noto-sans-arabic-400-arabic.woff2'), 'wOF2');
    writeFileSync(join(fonts, 'ui-fonts.css'), '');
    const kept = [...buildUiFonts(out), ...buildDocumentFonts(out)];
    expect(pruneFonts(out, kept)).toEqual(['noto-sans-arabic-400-arabic.woff2']);
    expect(
      readdirSync(fonts)
        .filter((n) => n.endsWith('.woff2'))
        .sort(),
    ).toEqual([...kept].sort());
    expect(readdirSync(fonts)).toContain('ui-fonts.css');
  });
});
