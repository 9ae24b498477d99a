#!/usr/bin/env node
// Size of the UI asset set that the desktop host embeds: every file of a
// fresh desktop build, raw and brotli-compressed per file at quality 11 (as
// the host's asset table stores it), against the reference set; then what
// the first visit to a route of each module group needs (entry document,
// theme script, entry module with its static imports, style sheet, the
// group's modules; fonts left out since they load by the glyphs shown), and
// the font files the browser fetches for the UI's Arabic and Latin text by the
// unicode ranges of /fonts/ui-fonts.css.
//
//     node bench/web_assets.mjs [--json]
//
// Builds into a temporary folder with a build manifest, so dist/ is never
// touched and the figures match the source as it is.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants } from 'node:zlib';

const ROOT = resolve(fileURLToPath(new URL('..', import.meta.url)));
const WEB = join(ROOT, 'apps/web');
const REFERENCE = { count: 250, compressed: 2_096_548, raw: 4_074_717 };

function build(outDir) {
  const { NODE_ENV: _dropped, ...env } = process.env;
  const steps = [
    [join(WEB, 'scripts/fonts.mjs')],
    [join(WEB, 'node_modules/vite/bin/vite.js'), 'build', '--manifest', '--outDir', outDir, '--logLevel', 'warn'],
  ];
  for (const args of steps) {
    const done = spawnSync(process.execPath, args, { cwd: WEB, env: { ...env, QALAMOR_TARGET: 'desktop' }, stdio: ['ignore', 'ignore', 'inherit'] });
    if (done.status !== 0) throw new Error(`${args.join(' ')} failed (${done.status ?? done.signal})`);
  }
}

function brotliSize(bytes) {
  return brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_MODE]: constants.BROTLI_MODE_GENERIC,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }).length;
}

/** Every file of the build except the manifest, as key → sizes. */
function measure(outDir) {
  const sizes = new Map();
  for (const entry of readdirSync(outDir, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const file = join(entry.parentPath, entry.name);
    const key = '/' + relative(outDir, file).split(sep).join('/');
    if (key.startsWith('/.vite/')) continue;
    const bytes = readFileSync(file);
    sizes.set(key, { raw: bytes.length, compressed: brotliSize(bytes) });
  }
  return sizes;
}

function kindOf(key) {
  if (key === '/index.html' || key === '/theme-boot.js' || key === '/fonts/ui-fonts.css') return key;
  if (key.startsWith('/fonts/') && key.endsWith('.woff2')) return '/fonts/*.woff2';
  if (key.startsWith('/icons/')) return '/icons/*';
  if (key.startsWith('/assets/') && key.endsWith('.js')) return '/assets/*.js';
  if (key.startsWith('/assets/') && key.endsWith('.css')) return '/assets/*.css';
  return 'other';
}

function sum(keys, sizes) {
  let raw = 0;
  let compressed = 0;
  for (const key of keys) {
    const size = sizes.get(key);
    if (!size) continue;
    raw += size.raw;
    compressed += size.compressed;
  }
  return { files: keys.size, raw, compressed };
}

/** Where page modules are named: the app's own and each feature's routes.ts. */
function loaderFiles() {
  const files = ['src/app/routing/modules.ts'];
  for (const name of readdirSync(join(WEB, 'src')).sort()) {
    if (existsSync(join(WEB, 'src', name, 'routes.ts'))) files.push(`src/${name}/routes.ts`);
  }
  return files;
}

/** The module loaders of those files: area, section (MODULES or STAND_ALONE), name → source file. */
function moduleLoaders() {
  const loaders = [];
  for (const file of loaderFiles()) {
    const area = file.split('/')[1];
    const text = readFileSync(join(WEB, file), 'utf8');
    let section = '';
    for (const line of text.split('\n')) {
      const head = /^export const (\w+)/.exec(line);
      if (head) section = head[1];
      const loader = /^\s+(\w+): \(\) => import\('([^']+)'\)/.exec(line);
      if (!loader) continue;
      const wanted = loader[2];
      const source = wanted.startsWith('@/')
        ? `src/${wanted.slice(2)}`
        : relative(WEB, resolve(WEB, dirname(file), wanted)).split(sep).join('/');
      loaders.push({ area, section, name: loader[1], source });
    }
  }
  return loaders;
}

function manifestSource(manifest, source) {
  for (const ext of ['.ts', '.tsx']) if (manifest[source + ext]) return source + ext;
  return manifest[source] ? source : null;
}

/** Output files that loading `chunkKey` needs: itself, its static imports, their css. */
function closure(manifest, chunkKey, into = new Set()) {
  const chunk = manifest[chunkKey];
  if (!chunk || into.has('/' + chunk.file)) return into;
  into.add('/' + chunk.file);
  for (const css of chunk.css ?? []) into.add('/' + css);
  for (const dep of chunk.imports ?? []) closure(manifest, dep, into);
  return into;
}

// Text of the kind every screen shows: Arabic words, Latin digits and references, the currency.
const SAMPLE_TEXT = 'قلمور فاتورة جديدة الرئيسية 0123456789 INV-2026-0001 د.أ JOD owner@alnoor.example';

/** The faces of a stylesheet whose unicode-range covers a character of `text`. */
function facesFor(css, text) {
  const points = [...new Set([...text].map((c) => c.codePointAt(0)))];
  const faces = [];
  for (const [, body = ''] of css.matchAll(/@font-face\s*{([^}]*)}/g)) {
    const file = /url\(([^)]+)\)/.exec(body)?.[1];
    const ranges = (/unicode-range:\s*([^;]+);/.exec(body)?.[1] ?? 'U+0-10FFFF').split(',').map((r) => {
      const [lo, hi = lo] = r.trim().replace(/^U\+/i, '').split('-');
      return [parseInt(lo, 16), parseInt(hi, 16)];
    });
    if (file && points.some((p) => ranges.some(([lo, hi]) => p >= lo && p <= hi))) faces.push(file);
  }
  return new Set(faces);
}

function main() {
  const json = process.argv.includes('--json');
  const outDir = mkdtempSync(join(tmpdir(), 'qalamor-web-assets-'));
  try {
    build(outDir);
    const sizes = measure(outDir);
    const manifest = JSON.parse(readFileSync(join(outDir, '.vite/manifest.json'), 'utf8'));

    const total = sum(new Set(sizes.keys()), sizes);
    const byKind = new Map();
    for (const key of sizes.keys()) {
      const kind = kindOf(key);
      if (!byKind.has(kind)) byKind.set(kind, new Set());
      byKind.get(kind).add(key);
    }

    const entryKey = Object.keys(manifest).find((k) => manifest[k].isEntry);
    const first = closure(manifest, entryKey, new Set(['/index.html', '/theme-boot.js', '/fonts/ui-fonts.css']));
    // The entry always loads the boot module before its first render.
    const boot = manifestSource(manifest, 'src/app/boot-desktop');
    if (boot) closure(manifest, boot, first);
    const loaders = moduleLoaders();
    const shell = loaders.find((l) => l.area === 'app' && l.section === 'STAND_ALONE' && l.name === 'appShell');
    const routes = [{ route: '(entry and boot only)', keys: first }];
    for (const loader of loaders) {
      const keys = new Set(first);
      const company = loader.section !== 'STAND_ALONE';
      for (const source of company ? [shell.source, loader.source] : [loader.source]) {
        const key = manifestSource(manifest, source);
        if (key) closure(manifest, key, keys);
      }
      routes.push({ route: `${company ? '/c/<id> ' : ''}${loader.area}.${loader.name}`, keys });
    }

    const textFonts = facesFor(readFileSync(join(outDir, 'fonts/ui-fonts.css'), 'utf8'), SAMPLE_TEXT);
    const report = {
      total,
      textFonts: sum(textFonts, sizes),
      reference: REFERENCE,
      byKind: Object.fromEntries([...byKind].map(([kind, keys]) => [kind, sum(keys, sizes)])),
      routes: routes.map(({ route, keys }) => ({ route, ...sum(keys, sizes) })),
    };
    if (json) {
      console.log(JSON.stringify(report, null, 2));
      return;
    }
    const n = (v) => v.toLocaleString('en-US');
    const pct = (a, b) => `${((100 * a) / b).toFixed(1)}%`;
    console.log('UI asset set (desktop build)');
    console.log(`  assets      ${n(total.files)}  (reference ${n(REFERENCE.count)})`);
    console.log(`  raw         ${n(total.raw)} bytes  (reference ${n(REFERENCE.raw)}, ${pct(total.raw, REFERENCE.raw)})`);
    console.log(`  brotli q11  ${n(total.compressed)} bytes  (reference ${n(REFERENCE.compressed)}, ${pct(total.compressed, REFERENCE.compressed)})`);
    const row = (label, s) =>
      `  ${label.padEnd(38)}${String(s.files).padStart(6)}${n(s.raw).padStart(12)}${n(s.compressed).padStart(12)}`;
    console.log(`\n${'by kind'.padEnd(40)}${'files'.padStart(6)}${'raw'.padStart(12)}${'brotli'.padStart(12)}`);
    for (const [kind, s] of Object.entries(report.byKind)) console.log(row(kind, s));
    console.log(row('fonts for Arabic and Latin text', report.textFonts));
    console.log(`\n${'first visit to a route of'.padEnd(40)}${'files'.padStart(6)}${'raw'.padStart(12)}${'brotli'.padStart(12)}`);
    for (const r of report.routes) console.log(row(r.route, r));
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}

main();
