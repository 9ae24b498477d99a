// Test-only page: a customer receipt built by the app's builder for the 80 mm
// roll and printed by the real renderer on the host's silent path. The page
// shows the document too, and answers the height the renderer measures for it.
import { printContextOf } from '@/lib/documents/print-context';
import { receiptSourceOf } from '@/lib/documents/sales-source';
import { SAMPLE_PRINT_CONTEXT, SAMPLE_RECEIPT } from '@/lib/documents/testing/sample-records';
import { loadRenderer } from '@/lib/render/load-renderer';
import { UNICODE_RANGES } from '@/lib/render/fonts';
import { startAgent, type Step } from '../driver/agent';
// The static faces of the UI family from its own package, to print the same receipt with
// them and compare: the product ships the variable faces only.
import notoArabic400 from '@fontsource/noto-sans-arabic/files/noto-sans-arabic-arabic-400-normal.woff2?url';
import notoArabic600 from '@fontsource/noto-sans-arabic/files/noto-sans-arabic-arabic-600-normal.woff2?url';
import notoArabic700 from '@fontsource/noto-sans-arabic/files/noto-sans-arabic-arabic-700-normal.woff2?url';
import notoLatin400 from '@fontsource/noto-sans-arabic/files/noto-sans-arabic-latin-400-normal.woff2?url';
import notoLatin600 from '@fontsource/noto-sans-arabic/files/noto-sans-arabic-latin-600-normal.woff2?url';
import notoLatin700 from '@fontsource/noto-sans-arabic/files/noto-sans-arabic-latin-700-normal.woff2?url';

const STATIC_NOTO = [
  [400, notoArabic400, notoLatin400],
  [600, notoArabic600, notoLatin600],
  [700, notoArabic700, notoLatin700],
] as const;

function withStaticNoto(html: string): string {
  const face = (weight: number, url: string, range: string) =>
    `@font-face{font-family:'Noto Sans Arabic';font-weight:${weight};src:url(${new URL(url, location.href).href}) format('woff2');unicode-range:${range}}`;
  const rules = STATIC_NOTO.flatMap(([w, arabic, latin]) => [face(w, arabic, UNICODE_RANGES.arabic), face(w, latin, UNICODE_RANGES.latin)]);
  return html
    .replace(/@font-face\{font-family:'Noto Sans Arabic'[^}]*\}/g, '')
    .replace('</head>', `<style>${rules.join('\n')}</style></head>`);
}

/** The sample receipt, in the document font a step names (the default one otherwise). */
async function buildReceipt(font?: string) {
  const r = await loadRenderer();
  const settings = font ? { receipt: { font_family: font } } : SAMPLE_PRINT_CONTEXT.print_settings;
  const ctx = printContextOf({ ...SAMPLE_PRINT_CONTEXT, print_settings: settings }, { name: 'Alnoor' });
  return r.receiptDoc(receiptSourceOf(SAMPLE_RECEIPT), ctx, true);
}

async function show(): Promise<void> {
  const r = await loadRenderer();
  const doc = await buildReceipt();
  const frame = document.createElement('iframe');
  frame.id = 'doc';
  frame.setAttribute('sandbox', 'allow-same-origin');
  Object.assign(frame.style, { width: `${r.thermalWidthPx(doc)}px`, height: '640px', border: '0', background: '#fff' });
  frame.srcdoc = r.htmlOf(doc);
  document.getElementById('stage')!.replaceChildren(frame);
}

/** Prints the receipt; answers the roll width and the height measured for the same document. */
async function printReceipt(step: Step): Promise<{ widthMm: number; heightMm: number; thermal: boolean }> {
  const r = await loadRenderer();
  const doc = await buildReceipt(typeof step.font_family === 'string' ? step.font_family : undefined);
  const widthMm = r.thermalPaperMm(doc);
  const heightMm = await r.measureThermalHeightMm(await r.selfContained(r.htmlOf(doc)), widthMm);
  await r.printBuilt(doc);
  return { widthMm, heightMm, thermal: r.isThermalDoc(doc) };
}

/** The receipt in Noto Sans Arabic, printed with the package's static faces instead of the UI's. */
async function printReceiptStaticNoto(): Promise<{ widthMm: number }> {
  const r = await loadRenderer();
  const doc = await buildReceipt('Noto Sans Arabic');
  const widthMm = r.thermalPaperMm(doc);
  await r.printThermalHtml(withStaticNoto(r.htmlOf(doc)), widthMm);
  return { widthMm };
}

void show().catch((e: unknown) => console.error('receipt not shown', e));
void startAgent({ print_receipt: printReceipt, print_receipt_static_noto: printReceiptStaticNoto });
