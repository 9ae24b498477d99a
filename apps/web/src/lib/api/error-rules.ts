// Questions asked of a failure: which kind it is, whether a save may have
// happened, whether a support code belongs under it.
import { ApiError, defaultTextForStatus } from './api-error';

function codeIs(error: unknown, ...codes: string[]): boolean {
  return error instanceof ApiError && error.code !== undefined && codes.includes(error.code);
}

export const isTooLarge = (error: unknown): boolean => codeIs(error, 'result_too_large');
export const isWritesDisabled = (error: unknown): boolean => codeIs(error, 'writes_disabled', 'jofotara_disabled');
export const isDiscountReload = (error: unknown): boolean => codeIs(error, 'discount_reload');
export const isDiscountNotReady = (error: unknown): boolean => codeIs(error, 'discount_not_ready');

export function isUnsupportedMedia(error: unknown): boolean {
  return error instanceof ApiError && (error.status === 415 || error.code === 'unsupported_media_type');
}

export function isLargeRateChange(error: unknown): boolean {
  return error instanceof ApiError && (error.code === 'confirm_large_change' || error.detailAr.includes('confirm_large_change'));
}

/** Codes of faults on the server's side. */
export const SERVER_FAULT_CODES: readonly string[] = [
  'internal',
  'internal_error',
  'unexpected',
  'unknown',
  'server_error',
  'upstream_error',
  'upstream_unavailable',
  'timeout',
];

const TRANSIENT_STATUSES = [0, 502, 503, 504];

/**
 * A failure after which a save may or may not have happened: no answer, or a
 * gateway that gave up. A switched-off write or a snapshot refusal is certain.
 */
export function isTransient(error: unknown): boolean {
  if (!(error instanceof ApiError)) return false;
  if (isWritesDisabled(error)) return false;
  if (error.reason?.startsWith('snapshot_')) return false;
  return TRANSIENT_STATUSES.includes(error.status) || codeIs(error, 'upstream_unavailable', 'timeout');
}

/** The request id to show as support code, or null when none belongs under this error. */
export function supportRequestId(error: unknown): string | null {
  if (!(error instanceof ApiError) || !error.requestId) return null;
  const serverSide =
    error.status === 0 ||
    error.status >= 500 ||
    (error.code !== undefined && SERVER_FAULT_CODES.includes(error.code)) ||
    error.detailAr === defaultTextForStatus(error.status);
  return serverSide ? error.requestId : null;
}
