// The request id of a document's submission: one is made when none is held,
// made anew for a retry after an unknown outcome, and kept only across a
// transient failure, so repeating it resends the same id and the back end
// recognises the request.
import { ApiError } from '@/lib/api/api-error';

const TRANSIENT_STATUSES: readonly number[] = [0, 502, 503, 504];
const TRANSIENT_CODES: readonly string[] = ['upstream_unavailable', 'timeout'];

/** No answer, or a gateway that gave up, and not an e-invoicing outcome. */
export function keepsRequestId(error: unknown): boolean {
  if (!(error instanceof ApiError)) return false;
  if (error.code?.startsWith('jofotara_')) return false;
  return TRANSIENT_STATUSES.includes(error.status) || (error.code !== undefined && TRANSIENT_CODES.includes(error.code));
}

/** The id to send: the held one, or a new one when none is held or after an unknown outcome. */
export function requestIdToSend(held: string | null, retryAfterUnknown: boolean, make: () => string): string {
  return held !== null && !retryAfterUnknown ? held : make();
}

/** The id held after an attempt: cleared after success and after any failure that is not transient. */
export function requestIdAfter(sent: string, outcome: { ok: true } | { ok: false; error: unknown }): string | null {
  return !outcome.ok && keepsRequestId(outcome.error) ? sent : null;
}

export const RETRY_REASON_MAX = 300;
export const RETRY_REASON_MIN = 3;

/** A retry reason as sent: trimmed and cut to 300 characters. */
export function retryReasonText(reason: string): string {
  return Array.from(reason.trim()).slice(0, RETRY_REASON_MAX).join('');
}
