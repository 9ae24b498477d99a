// Fixed values of the renderer and its print path.

export const A4_SHELL_MARGIN_MM = 0;
/** Print frames may open the print dialog but run no script. */
export const PRINT_FRAME_SANDBOX = 'allow-same-origin allow-modals';
/** Measurement and preview frames: same origin for reading sizes, nothing else. */
export const MEASURE_FRAME_SANDBOX = 'allow-same-origin';

export const FONT_INLINE_WAIT_MS = 6000;
export const IMAGE_INLINE_WAIT_MS = 3000;
export const IMAGE_INLINE_MAX_BYTES = 1_500_000;
export const FRAME_FONTS_WAIT_MS = 4000;
export const FRAME_IMAGES_WAIT_MS = 2500;
export const PRINT_FRAME_LIFETIME_MS = 120_000;
export const PRINT_FRAME_HEIGHT_PX = 1200;

export const A4_WIDTH_MM = 210;
export const A4_HEIGHT_MM = 297;
export const THERMAL_HEIGHT_MIN_MM = 30;
export const THERMAL_HEIGHT_MAX_MM = 2000;

/** The preview frame: A4 documents are drawn 800 px wide. */
export const PREVIEW_A4_WIDTH_PX = 800;
export const PREVIEW_A4_HEIGHT_PX = 1130;
export const PREVIEW_ROLL_HEIGHT_PX = 640;
