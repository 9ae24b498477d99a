// Test-only page: a customer receipt built by the app's builder for the 80 mm
// roll and printed by the real renderer on the host's silent path. The page
// shows the document too, and answers the height the renderer measures for it.
import { printContextOf } from '@/lib/documents/print-context';
import { SAMPLE_PRINT_CONTEXT, SAMPLE_RECEIPT } from '@/lib/documents/testing/sample-records';
import { loadRenderer } from '@/lib/render/load-renderer';
import { startAgent } from '../driver/agent';

async function buildReceipt() {
  const r = await loadRenderer();
  const ctx = printContextOf(SAMPLE_PRINT_CONTEXT, { name: 'Alnoor' });
  return r.receiptDoc(SAMPLE_RECEIPT, ctx, true);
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
async function printReceipt(): Promise<{ widthMm: number; heightMm: number; thermal: boolean }> {
  const r = await loadRenderer();
  const doc = await buildReceipt();
  const widthMm = r.thermalPaperMm(doc);
  const heightMm = await r.measureThermalHeightMm(await r.selfContained(r.htmlOf(doc)), widthMm);
  await r.printBuilt(doc);
  return { widthMm, heightMm, thermal: r.isThermalDoc(doc) };
}

void show().catch((e: unknown) => console.error('receipt not shown', e));
void startAgent({ print_receipt: printReceipt });
