// Printing: silently on the device's printer inside the desktop host (a
// failure is reported, never turned into a dialog), otherwise through the
// browser's print dialog from an off-screen frame.
import type { BuiltDoc } from '@/lib/documents/built-doc';
import { withDevicePaperWidth } from '@/lib/device/paper';
import { isDesktop } from '@/lib/host/bridge';
import { getDeviceSettings } from '@/lib/host/device';
import { printHtmlSilently } from '@/lib/host/printing';
import {
  A4_HEIGHT_MM,
  A4_SHELL_MARGIN_MM,
  A4_WIDTH_MM,
  MEASURE_FRAME_SANDBOX,
  PRINT_FRAME_HEIGHT_PX,
  PRINT_FRAME_LIFETIME_MS,
  PRINT_FRAME_SANDBOX,
} from './constants';
import { contentHeightPx, frameDocument, openHiddenFrame, settleFrame } from './frames';
import { htmlOf } from './html-of';
import { selfContained, type SelfContainedOptions } from './self-contained';
import { isThermalDoc, mmToPx, thermalHeightMm, thermalPaperMm } from './thermal';

export interface PrintOptions {
  /** Told once when the fonts could not be inlined in time; printing goes on. */
  onFontsGaveUp?: () => void;
  /** Where the document's font files live; the UI's own origin by default. */
  origin?: string;
}

const LANDSCAPE = /@page\s*\{[^}]*size\s*:\s*A4\s+landscape/i;

/** The document's height on a roll of `widthMm`, measured once in a 10 px high frame. */
export async function measureThermalHeightMm(html: string, widthMm: number): Promise<number> {
  // As wide as the host's print view of that paper, in whole pixels.
  const frame = await openHiddenFrame({ html, sandbox: MEASURE_FRAME_SANDBOX, width: `${mmToPx(widthMm)}px`, height: '10px' });
  try {
    await settleFrame(frame);
    return thermalHeightMm(contentHeightPx(frameDocument(frame)));
  } finally {
    frame.remove();
  }
}

interface PaperJob {
  html: string;
  widthMm: number;
  thermal: boolean;
  landscape: boolean;
}

async function printOnDevice(job: PaperJob, options: PrintOptions): Promise<void> {
  const inline: SelfContainedOptions = { onFontsGaveUp: options.onFontsGaveUp };
  const html = await selfContained(job.html, inline);
  const heightMm = job.thermal ? await measureThermalHeightMm(html, job.widthMm) : job.landscape ? A4_WIDTH_MM : A4_HEIGHT_MM;
  await printHtmlSilently({
    html,
    paperMm: job.widthMm,
    heightMm,
    marginMm: A4_SHELL_MARGIN_MM,
    kind: job.thermal ? 'receipt' : 'a4',
  });
}

/** Opens the browser's print dialog for the document; the frame goes after printing, or after 120 s. */
export async function printInFrame(html: string, width: string): Promise<void> {
  const frame = await openHiddenFrame({ html, sandbox: PRINT_FRAME_SANDBOX, width, height: `${PRINT_FRAME_HEIGHT_PX}px` });
  let removed = false;
  const remove = () => {
    if (removed) return;
    removed = true;
    clearTimeout(lifetime);
    frame.remove();
  };
  const lifetime = setTimeout(remove, PRINT_FRAME_LIFETIME_MS);
  try {
    await settleFrame(frame);
    const win = frame.contentWindow;
    if (!win) throw new Error('print frame unavailable');
    win.addEventListener('afterprint', remove, { once: true });
    win.focus();
    win.print();
  } catch (e) {
    remove();
    throw e;
  }
}

async function printPaper(job: PaperJob, options: PrintOptions): Promise<void> {
  if (isDesktop()) return printOnDevice(job, options);
  return printInFrame(job.html, `${job.widthMm}mm`);
}

async function withDeviceWidth(doc: BuiltDoc): Promise<BuiltDoc> {
  if ((doc.type !== 'pos_receipt' && doc.type !== 'z_report') || !isDesktop()) return doc;
  try {
    const settings = await getDeviceSettings();
    return withDevicePaperWidth(doc, settings.paper_width_mm);
  } catch {
    return doc;
  }
}

/** Resolves once the document was handed to the printer (or to the print dialog). */
export async function printBuilt(doc: BuiltDoc, options: PrintOptions = {}): Promise<void> {
  const built = await withDeviceWidth(doc);
  const html = options.origin === undefined ? htmlOf(built) : htmlOf(built, options.origin);
  const thermal = isThermalDoc(built);
  const landscape = !thermal && LANDSCAPE.test(html);
  const widthMm = thermal ? thermalPaperMm(built) : landscape ? A4_HEIGHT_MM : A4_WIDTH_MM;
  await printPaper({ html, widthMm, thermal, landscape }, options);
}

/** Prints ready A4 HTML made elsewhere (210 × 297 mm). */
export function printA4Html(html: string, options: PrintOptions = {}): Promise<void> {
  return printPaper({ html, widthMm: A4_WIDTH_MM, thermal: false, landscape: false }, options);
}

/** Prints ready roll HTML made elsewhere on a roll of `widthMm`. */
export function printThermalHtml(html: string, widthMm: number, options: PrintOptions = {}): Promise<void> {
  return printPaper({ html, widthMm, thermal: true, landscape: false }, options);
}
