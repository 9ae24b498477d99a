// Copies the UI's variable faces out of the @fontsource-variable packages into
// public/fonts/ and writes public/fonts/ui-fonts.css for them. Runs before every
// build and dev server start; its output is generated and not committed.
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

// Bump when a face changes: file names carry it so caches never serve an old face.
export const FONT_VERSION = 'v1';

export const UI_FACES = [
  { pkg: '@fontsource-variable/inter', prefix: 'inter', subsets: ['latin'] },
  {
    pkg: '@fontsource-variable/noto-sans-arabic',
    prefix: 'noto-sans-arabic',
    subsets: ['arabic', 'latin', 'latin-ext', 'symbols', 'math'],
  },
];

/** @typedef {{ family: string, file: string, subset: string, unicodeRange: string }} FontFace */

/**
 * Reads the weight-axis faces of a fontsource stylesheet, in the order the
 * package declares them (for overlapping ranges the order decides).
 * @param {string} css
 * @param {string} prefix file name prefix of the family, e.g. "inter"
 * @returns {FontFace[]}
 */
export function parseFontsourceCss(css, prefix) {
  /** @type {FontFace[]} */
  const faces = [];
  const fileName = new RegExp(`^${prefix}-(.+)-wght-normal\\.woff2$`);
  for (const [, body = ''] of css.matchAll(/@font-face\s*{([^}]*)}/g)) {
    const family = /font-family:\s*'([^']+)'/.exec(body)?.[1];
    const file = /src:\s*url\(\.\/files\/([^)]+)\)/.exec(body)?.[1];
    const unicodeRange = /unicode-range:\s*([^;]+);/.exec(body)?.[1]?.trim();
    const subset = file && fileName.exec(file)?.[1];
    if (!family || !subset || !unicodeRange) continue;
    faces.push({ family, file, subset, unicodeRange });
  }
  return faces;
}

/**
 * @param {string} prefix
 * @param {string} subset
 */
export function servedName(prefix, subset) {
  return `${prefix}-${subset}.${FONT_VERSION}.woff2`;
}

/**
 * @param {FontFace} face
 * @param {string} prefix
 */
export function fontFaceRule(face, prefix) {
  return [
    '@font-face {',
    `  font-family: '${face.family}';`,
    '  font-style: normal;',
    '  font-display: swap;',
    '  font-weight: 400 700;',
    `  src: url(/fonts/${servedName(prefix, face.subset)}) format('woff2');`,
    `  unicode-range: ${face.unicodeRange};`,
    '}',
  ].join('\n');
}

/**
 * Copies the faces and writes the stylesheet; throws with a clear message on any gap.
 * @param {string} webRoot folder of this app
 * @returns {string[]} the names written under public/fonts/
 */
export function buildUiFonts(webRoot) {
  const nodeModules = join(webRoot, 'node_modules');
  const outDir = join(webRoot, 'public', 'fonts');
  mkdirSync(outDir, { recursive: true });
  const rules = [];
  const written = [];
  for (const { pkg, prefix, subsets } of UI_FACES) {
    const pkgDir = join(nodeModules, pkg);
    const faces = parseFontsourceCss(readFileSync(join(pkgDir, 'wght.css'), 'utf8'), prefix);
    const missing = subsets.filter((s) => !faces.some((f) => f.subset === s));
    if (missing.length > 0) throw new Error(`${pkg}: no weight-axis face for subset(s) ${missing.join(', ')}`);
    for (const face of faces) {
      if (!subsets.includes(face.subset)) continue;
      const name = servedName(prefix, face.subset);
      copyFileSync(join(pkgDir, 'files', face.file), join(outDir, name));
      rules.push(`/* ${prefix} ${face.subset} */\n${fontFaceRule(face, prefix)}`);
      written.push(name);
    }
  }
  writeFileSync(join(outDir, 'ui-fonts.css'), `${rules.join('\n\n')}\n`);
  return written;
}

/**
 * The served name of a document font file, as `fontFilePath` in src/lib/render/fonts.ts.
 * @param {string} family
 * @param {number} weight
 * @param {string} subset
 */
export function documentFontName(family, weight, subset) {
  return `${family.toLowerCase().replace(/\s+/g, '-')}-${weight}-${subset}.woff2`;
}

/**
 * Copies the static faces of the document font table (src/lib/render/document-fonts.json)
 * from the @fontsource packages; documents inline them when printed. A family marked
 * `variable` is drawn from the UI's own variable faces, which must hold its subsets.
 * @param {string} webRoot
 * @returns {string[]}
 */
export function buildDocumentFonts(webRoot) {
  /** @type {{ family: string, weights: number[], subsets: string[], variable?: string }[]} */
  const table = JSON.parse(readFileSync(join(webRoot, 'src/lib/render/document-fonts.json'), 'utf8'));
  const outDir = join(webRoot, 'public', 'fonts');
  mkdirSync(outDir, { recursive: true });
  const written = [];
  for (const { family, weights, subsets, variable } of table) {
    if (variable) {
      const face = UI_FACES.find((f) => f.prefix === variable);
      const missing = subsets.filter((s) => !face?.subsets.includes(s));
      if (missing.length > 0) throw new Error(`${family}: the UI face "${variable}" has no subset(s) ${missing.join(', ')}`);
      continue;
    }
    const id = family.toLowerCase().replace(/\s+/g, '-');
    const files = join(webRoot, 'node_modules', '@fontsource', id, 'files');
    for (const weight of weights) {
      for (const subset of subsets) {
        const source = join(files, `${id}-${subset}-${weight}-normal.woff2`);
        const name = documentFontName(family, weight, subset);
        try {
          copyFileSync(source, join(outDir, name));
        } catch {
          throw new Error(`@fontsource/${id}: no ${subset} face of weight ${weight}`);
        }
        written.push(name);
      }
    }
  }
  return written;
}

/**
 * Removes the font files under public/fonts/ that this run did not write: a face
 * dropped from a table must not stay in the build from an earlier run.
 * @param {string} webRoot
 * @param {string[]} keep names written
 * @returns {string[]} the names removed
 */
export function pruneFonts(webRoot, keep) {
  const outDir = join(webRoot, 'public', 'fonts');
  const removed = [];
  for (const name of readdirSync(outDir)) {
    if (!name.endsWith('.woff2') || keep.includes(name)) continue;
    rmSync(join(outDir, name));
    removed.push(name);
  }
  return removed;
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const webRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..');
  try {
    const written = buildUiFonts(webRoot);
    const documents = buildDocumentFonts(webRoot);
    pruneFonts(webRoot, [...written, ...documents]);
    console.log(`ui fonts: ${written.length} faces, document fonts: ${documents.length} files in public/fonts/`);
  } catch (e) {
    console.error(`ui fonts: ${e instanceof Error ? e.message : String(e)}`);
    process.exit(1);
  }
}
