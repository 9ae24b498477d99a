// Hidden frames for measuring and printing documents. They run with a
// sandbox that allows no script; the page reads and prints them from outside.
import { FRAME_FONTS_WAIT_MS, FRAME_IMAGES_WAIT_MS } from './constants';

export interface HiddenFrameOptions {
  html: string;
  sandbox: string;
  width: string;
  height: string;
}

function withTimeout(promise: Promise<unknown>, ms: number): Promise<void> {
  return new Promise((done) => {
    const handle = setTimeout(done, ms);
    promise.then(
      () => {
        clearTimeout(handle);
        done();
      },
      () => {
        clearTimeout(handle);
        done();
      },
    );
  });
}

/** Adds an off-screen frame with the document and resolves once it has loaded. */
export function openHiddenFrame(options: HiddenFrameOptions): Promise<HTMLIFrameElement> {
  const frame = document.createElement('iframe');
  frame.setAttribute('sandbox', options.sandbox);
  frame.setAttribute('aria-hidden', 'true');
  frame.tabIndex = -1;
  Object.assign(frame.style, {
    position: 'fixed',
    left: '-10000px',
    top: '0',
    width: options.width,
    height: options.height,
    border: '0',
    pointerEvents: 'none',
  });
  return new Promise((resolve, reject) => {
    frame.addEventListener('load', () => resolve(frame), { once: true });
    frame.addEventListener(
      'error',
      () => {
        frame.remove();
        reject(new Error('print frame unavailable'));
      },
      { once: true },
    );
    frame.srcdoc = options.html;
    document.body.appendChild(frame);
  });
}

/** The frame's document, or the "print frame unavailable" failure (the frame is removed). */
export function frameDocument(frame: HTMLIFrameElement): Document {
  const doc = frame.contentDocument;
  if (!doc || !frame.contentWindow) {
    frame.remove();
    throw new Error('print frame unavailable');
  }
  return doc;
}

/** Waits for the frame's fonts and pictures, each within its own limit. */
export async function settleFrame(frame: HTMLIFrameElement): Promise<void> {
  const doc = frameDocument(frame);
  const fonts = (doc as Document & { fonts?: FontFaceSet }).fonts;
  if (fonts) await withTimeout(fonts.ready, FRAME_FONTS_WAIT_MS);
  const images = Array.from(doc.images).filter((img) => !img.complete);
  if (images.length > 0) {
    await withTimeout(
      Promise.all(
        images.map(
          (img) =>
            new Promise<void>((done) => {
              img.addEventListener('load', () => done(), { once: true });
              img.addEventListener('error', () => done(), { once: true });
            }),
        ),
      ),
      FRAME_IMAGES_WAIT_MS,
    );
  }
}

/** The larger of the document's and the body's scroll heights, in CSS pixels. */
export function contentHeightPx(doc: Document): number {
  return Math.max(doc.documentElement?.scrollHeight ?? 0, doc.body?.scrollHeight ?? 0);
}
