// Sizes of the preview frame: the document's own width, a first height, the
// height it grows to, and the scale that fits it into the space there is.

export const A4_FRAME_WIDTH = 800;
export const A4_FRAME_HEIGHT = 1130;
export const ROLL_FRAME_HEIGHT = 640;
const GROW_TOLERANCE_PX = 4;

export function initialFrameHeight(roll: boolean): number {
  return roll ? ROLL_FRAME_HEIGHT : A4_FRAME_HEIGHT;
}

/** The height after the document reported its scroll height; A4 never below its first height. */
export function grownFrameHeight(current: number, scrollHeight: number, roll: boolean): number {
  if (!Number.isFinite(scrollHeight) || Math.abs(scrollHeight - current) <= GROW_TOLERANCE_PX) return current;
  return roll ? Math.ceil(scrollHeight) : Math.max(A4_FRAME_HEIGHT, Math.ceil(scrollHeight));
}

/** Down to the available width; never up beyond 1 (1.4 for roll documents). */
export function previewScale(available: number, frameWidth: number, roll: boolean): number {
  if (!(available > 0) || !(frameWidth > 0)) return 1;
  return Math.min(roll ? 1.4 : 1, available / frameWidth);
}
