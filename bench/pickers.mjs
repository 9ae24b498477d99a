#!/usr/bin/env node
// Product picker ranking per keystroke over 10,000 generated products: the
// line picker's list (suggestionList, which ranks with rankProducts) for a
// name typed in Arabic letter by letter, and for a barcode typed digit by
// digit. Median and p95 milliseconds per keystroke, as the pickers call it
// (keys normalised once per product list) and, in the same run, with every
// product normalised again on each keystroke (what the ranking did before).
//
//     node bench/pickers.mjs [--products 10000] [--rounds 15] [--json]
//
// The UI's pickers module is bundled into a temporary folder first, so the
// figures match the source as it is.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { performance } from 'node:perf_hooks';

const ROOT = resolve(fileURLToPath(new URL('..', import.meta.url)));
const WEB = join(ROOT, 'apps/web');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && args[i + 1] ? Number(args[i + 1]) : fallback;
};
const PRODUCTS = option('--products', 10_000);
const ROUNDS = option('--rounds', 15);
const asJson = args.includes('--json');

async function loadPickers() {
  const { build } = await import(pathToFileURL(join(WEB, 'node_modules/rolldown/dist/index.mjs')).href);
  const dir = mkdtempSync(join(tmpdir(), 'qalamor-bench-pickers-'));
  const file = join(dir, 'pickers.mjs');
  try {
    await build({
      input: join(WEB, 'src/lib/pickers/index.ts'),
      resolve: { alias: { '@': join(WEB, 'src') } },
      output: { file, format: 'esm' },
      logLevel: 'silent',
    });
    return await import(pathToFileURL(file).href);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A fixed pseudo-random sequence, so every run ranks the same catalogue.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

const AR = ['سكر', 'أرز', 'حليب', 'قهوة', 'شاي', 'زيت', 'طحين', 'عدس', 'فول', 'حمص', 'معكرونة', 'صابون', 'منظف', 'مناديل', 'عصير', 'ماء', 'بسكويت', 'شوكولاتة', 'جبنة', 'لبنة'];
const QUAL = ['ناعم', 'خشن', 'بسمتي', 'طازج', 'تركية', 'عربية', 'أخضر', 'زيتون', 'ذرة', 'أبيض', 'أسمر', 'مُحلّى', 'كامل الدسم', 'قليل الدسم', 'عضوي'];
const SIZE = ['١ كغم', '٢ كغم', '٥ كغم', '٥٠٠ غم', '٢٥٠ غم', '١ لتر', '٢ لتر', 'علبة', 'كرتونة ١٢', 'كيس'];
const EN = ['Sugar', 'Rice', 'Milk', 'Coffee', 'Tea', 'Oil', 'Flour', 'Lentils', 'Beans', 'Chickpeas', 'Pasta', 'Soap', 'Cleaner', 'Tissues', 'Juice', 'Water', 'Biscuits', 'Chocolate', 'Cheese', 'Labneh'];

function catalogue(n) {
  const next = random(20260101);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const out = [];
  for (let i = 0; i < n; i++) {
    const k = Math.floor(next() * AR.length);
    out.push({
      id: `p-${i}`,
      name: `${EN[k]} ${i}`,
      name_ar: `${AR[k]} ${pick(QUAL)} ${pick(SIZE)}`,
      code: `P-${String(i).padStart(5, '0')}`,
      barcode: `6291${String(100000000 + Math.floor(next() * 900000000))}`,
      price: Math.round(next() * 50000) / 1000,
      type: next() < 0.05 ? 'service' : 'product',
      track_stock: true,
      stock_qty: Math.floor(next() * 100),
      is_active: true,
    });
  }
  return out;
}

const prefixes = (text) => Array.from({ length: [...text].length }, (_, i) => [...text].slice(0, i + 1).join(''));

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

// ms per keystroke over ROUNDS passes of the typed sequence (the first pass warms up).
function measure(keystrokes, run) {
  const times = [];
  for (let round = 0; round <= ROUNDS; round++) {
    for (const q of keystrokes) {
      const t0 = performance.now();
      run(q);
      const dt = performance.now() - t0;
      if (round > 0) times.push(dt);
    }
  }
  times.sort((a, b) => a - b);
  return { median: quantile(times, 0.5), p95: quantile(times, 0.95) };
}

const pickers = await loadPickers();
const products = catalogue(PRODUCTS);
const barcode = products[4321].barcode;
const typing = {
  'Arabic name': prefixes('سكر ناعم ١ كغم'),
  barcode: prefixes(barcode),
};

// The picker's own list: the same array between keystrokes.
const asCalled = (q) => pickers.suggestionList(q, products, null, 50);
// Every product normalised again for each keystroke: the ranking over fresh keys.
const freshKeys = pickers.prepareProducts
  ? (q) => pickers.suggestionList(q, products.map((p) => ({ ...p })), null, 50)
  : null;

const rows = [];
for (const [name, keystrokes] of Object.entries(typing)) {
  const before = freshKeys ? measure(keystrokes, freshKeys) : null;
  const after = measure(keystrokes, asCalled);
  rows.push({ typing: name, keystrokes: keystrokes.length, before, after });
}

// The answers agree either way (same ids, same order).
if (freshKeys) {
  for (const keystrokes of Object.values(typing)) {
    for (const q of keystrokes) {
      const a = asCalled(q).map((p) => p.id).join();
      const b = pickers.suggestionList(q, products.map((p) => ({ ...p })), null, 50).map((p) => p.id).join();
      if (a !== b) throw new Error(`rankings differ for ${q}`);
    }
  }
}

if (asJson) {
  console.log(JSON.stringify({ products: PRODUCTS, rounds: ROUNDS, rows }, null, 2));
} else {
  const ms = (x) => (x ? x.toFixed(2).padStart(8) : '       —');
  console.log(`products ${PRODUCTS}, ${ROUNDS} rounds, ms per keystroke (suggestionList with rankProducts, limit 50)`);
  console.log('typing          keys   normalised each keystroke (median / p95)   normalised once per list (median / p95)');
  for (const r of rows) {
    console.log(`${r.typing.padEnd(14)} ${String(r.keystrokes).padStart(5)}   ${ms(r.before?.median)} / ${ms(r.before?.p95)}                  ${ms(r.after.median)} / ${ms(r.after.p95)}`);
  }
}
