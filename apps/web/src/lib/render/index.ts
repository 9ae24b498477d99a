// The renderer module: loaded on demand (see load-renderer.ts), never imported
// statically by a page.
export { htmlOf, RenderError } from './html-of';
export { isThermalDoc, thermalHeightMm, thermalPaperMm, thermalWidthPx } from './thermal';
export { measureThermalHeightMm, printA4Html, printBuilt, printInFrame, printThermalHtml, type PrintOptions } from './print';
export { esc, escLines, safeFileName } from './esc';
export { safeColour, sanitizeTemplateConfig, type SafeTemplate } from './sanitize';
export { resetInlineCaches, selfContained, type SelfContainedOptions } from './self-contained';
export { logoAddress, logoToDataUrl } from '@/lib/images/logo';
export { qrBase64, qrDataUrl } from '@/lib/images/qr';
export { AVAILABLE_FONTS, fontFaceCss, needsNumericFont, NUMERIC_FONT } from './fonts';
export { LABELS, labelsFor } from './labels';
export { resolveReceiptPaper, RECEIPT_PAPER_DEFAULTS, charsPerLine, kvFit } from './roll/receipt-paper';
export { safeRollFont, thermalDocHtml } from './roll/thermal-doc';
export { buildCalibrationHtml } from './roll/calibration';
export {
  A4_SHELL_MARGIN_MM,
  FONT_INLINE_WAIT_MS,
  IMAGE_INLINE_WAIT_MS,
  PREVIEW_A4_HEIGHT_PX,
  PREVIEW_A4_WIDTH_PX,
  PREVIEW_ROLL_HEIGHT_PX,
  PRINT_FRAME_SANDBOX,
} from './constants';
export { invoiceDoc, quoteDoc, receiptDoc } from '@/lib/documents/sales-builders';
