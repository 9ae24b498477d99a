// The e-invoice QR code as a PNG: 176 px wide, a one-module margin, error
// correction level M.
import { create } from 'qrcode';
import { bytesToBase64 } from './base64';
import { encodeBitmapPng } from './png';

export const QR_WIDTH_PX = 176;
export const QR_MARGIN_MODULES = 1;

/** The PNG's base64 text (no data-URL prefix) of the QR text; null when there is none or it cannot be encoded. */
export function qrBase64(text: unknown): string | null {
  if (typeof text !== 'string' || text.trim() === '') return null;
  try {
    const modules = create(text, { errorCorrectionLevel: 'M' }).modules;
    const size = modules.size;
    const span = size + QR_MARGIN_MODULES * 2;
    // Modules may be a fraction of a pixel wide so the picture is exactly 176 px.
    const scale = Math.max(1, QR_WIDTH_PX / span);
    const width = Math.floor(span * scale);
    const margin = QR_MARGIN_MODULES * scale;
    const png = encodeBitmapPng(width, width, (x, y) => {
      if (x < margin || y < margin || x >= width - margin || y >= width - margin) return false;
      const row = Math.floor((y - margin) / scale);
      const col = Math.floor((x - margin) / scale);
      return modules.get(row, col) !== 0;
    });
    return bytesToBase64(png);
  } catch (e) {
    console.warn('qr code not made', e);
    return null;
  }
}

/** The data URL a builder places for a QR base64 text. */
export function qrDataUrl(base64: string | null | undefined): string | null {
  return base64 ? `data:image/png;base64,${base64}` : null;
}
