// What a failed JoFotara submission means, tested in a fixed order: the
// reason codes first, then the e-invoicing codes; anything else is an
// ordinary write error.
import { ApiError } from '@/lib/api/api-error';

export type SubmissionProblem =
  | { kind: 'credentials'; text: string }
  | { kind: 'rate_limited'; text: string; seconds: number }
  | { kind: 'too_soon'; text: string; seconds: number }
  | { kind: 'reason_required'; text: string }
  | { kind: 'forbidden'; text: string }
  | { kind: 'rejected'; reasons: string[]; warning: string | null }
  | { kind: 'unknown'; text: string }
  | { kind: 'busy'; text: string }
  | { kind: 'disabled'; text: string };

export type ProblemKind = SubmissionProblem['kind'];

/** A problem with the error it came with and when it came, so count-downs survive re-renders. */
export type ReceivedProblem = SubmissionProblem & { receivedAt: number; requestId: string | null };

export const RATE_LIMIT_DEFAULT_SECONDS = 60;
export const TOO_SOON_DEFAULT_SECONDS = 300;

/**
 * The server's waiting time of a failure, in seconds, when it sent one. The
 * problem body's `retry_after_seconds` is read from the error when the API
 * client carries it.
 */
export function retryAfterOf(error: unknown): number | null {
  if (typeof error !== 'object' || error === null) return null;
  const e = error as { retryAfterSeconds?: unknown; retry_after_seconds?: unknown };
  const value = e.retryAfterSeconds ?? e.retry_after_seconds;
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

function secondsOr(error: unknown, fallback: number): number {
  const s = retryAfterOf(error);
  return s !== null && s > 0 ? Math.ceil(s) : fallback;
}

/** The reasons of a rejection (first line split at " | ") and the warning (the other lines). */
export function rejectionParts(detail: string): { reasons: string[]; warning: string | null } {
  const [first = '', ...rest] = detail.split(/\r?\n/);
  const reasons = first
    .split(' | ')
    .map((r) => r.trim())
    .filter((r) => r !== '');
  const warning = rest
    .map((l) => l.trim())
    .filter((l) => l !== '')
    .join(' ');
  return { reasons, warning: warning === '' ? null : warning };
}

/** The submission problem of a failure, or null for an ordinary write error. */
export function submissionProblem(error: unknown): SubmissionProblem | null {
  if (!(error instanceof ApiError)) return null;
  const text = error.detailAr;
  switch (error.reason) {
    case 'credentials_rejected':
      return { kind: 'credentials', text };
    case 'backoff':
      return { kind: 'rate_limited', text, seconds: secondsOr(error, RATE_LIMIT_DEFAULT_SECONDS) };
    case 'retry_too_soon':
      return { kind: 'too_soon', text, seconds: secondsOr(error, TOO_SOON_DEFAULT_SECONDS) };
    case 'retry_reason_required':
      return { kind: 'reason_required', text };
    case 'retry_forbidden':
      return { kind: 'forbidden', text };
  }
  switch (error.code) {
    case 'jofotara_rejected':
      return { kind: 'rejected', ...rejectionParts(text) };
    case 'jofotara_unknown':
      return { kind: 'unknown', text };
    case 'jofotara_busy':
      return { kind: 'busy', text };
    case 'jofotara_disabled':
      return { kind: 'disabled', text };
  }
  return null;
}

export function receivedProblem(error: unknown, now: number): ReceivedProblem | null {
  const problem = submissionProblem(error);
  if (!problem) return null;
  return { ...problem, receivedAt: now, requestId: error instanceof ApiError ? (error.requestId ?? null) : null };
}

/** Outcomes after which the lists and the dashboard are refreshed: the document changed on the server. */
export function refreshesLists(problem: SubmissionProblem | null): boolean {
  return problem !== null && (problem.kind === 'rejected' || problem.kind === 'unknown' || problem.kind === 'busy');
}
