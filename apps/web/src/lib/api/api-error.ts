// The one error type of every back-end request, built from the problem body
// of a failed answer and its status.
import { SERVER_TEXT_AR, STATUS_TEXT_AR, UNEXPECTED_TEXT_AR } from './strings';

export interface ApiErrorInit {
  status: number;
  message?: string;
  code?: string;
  detailAr?: string;
  requestId?: string;
  fields?: Record<string, string>;
  carriesClientId?: boolean;
  canSwitch?: boolean;
  reason?: string;
  blockers?: unknown[];
  available?: number;
  required?: number;
  pendingPosSessions?: unknown[];
  retryAfterSeconds?: number;
  cause?: unknown;
}

export class ApiError extends Error {
  override readonly name = 'ApiError';
  /** HTTP status; 0 when no answer arrived. */
  readonly status: number;
  readonly code?: string;
  /** The Arabic text shown to the user. */
  readonly detailAr: string;
  readonly requestId?: string;
  /** Field path to message. */
  readonly fields: Record<string, string>;
  /** Set by writes: the failed body carried a client-made id, so a retry cannot duplicate. */
  carriesClientId?: boolean;
  readonly canSwitch?: boolean;
  readonly reason?: string;
  readonly blockers?: unknown[];
  readonly available?: number;
  readonly required?: number;
  readonly pendingPosSessions?: unknown[];
  /** The server's wait before a retry makes sense (rate limits, resends). */
  readonly retryAfterSeconds?: number;

  constructor(init: ApiErrorInit) {
    super(init.message ?? `HTTP ${init.status}`, init.cause === undefined ? undefined : { cause: init.cause });
    this.status = init.status;
    this.code = init.code;
    this.detailAr = init.detailAr ?? defaultTextForStatus(init.status);
    this.requestId = init.requestId;
    this.fields = init.fields ?? {};
    this.carriesClientId = init.carriesClientId;
    this.canSwitch = init.canSwitch;
    this.reason = init.reason;
    this.blockers = init.blockers;
    this.available = init.available;
    this.required = init.required;
    this.pendingPosSessions = init.pendingPosSessions;
    this.retryAfterSeconds = init.retryAfterSeconds;
  }
}

export function defaultTextForStatus(status: number): string {
  const known = (STATUS_TEXT_AR as Record<number, string>)[status];
  if (known !== undefined) return known;
  return status >= 500 ? SERVER_TEXT_AR : UNEXPECTED_TEXT_AR;
}

/** The Arabic text of any failure. */
export function errorText(error: unknown): string {
  return error instanceof ApiError ? error.detailAr : UNEXPECTED_TEXT_AR;
}

function text(value: unknown): string | undefined {
  return typeof value === 'string' && value.trim() !== '' ? value : undefined;
}

function finite(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

function fieldsOf(value: unknown): Record<string, string> {
  if (Array.isArray(value)) {
    const map: Record<string, string> = {};
    for (const entry of value) {
      if (typeof entry !== 'object' || entry === null) continue;
      const { path, message } = entry as { path?: unknown; message?: unknown };
      if (typeof path !== 'string' || path in map) continue;
      map[path] = typeof message === 'string' ? message : '';
    }
    return map;
  }
  if (typeof value === 'object' && value !== null) return { ...(value as Record<string, string>) };
  return {};
}

/**
 * The error of a failed answer. `body` is the parsed problem body (anything
 * that is not an object counts as empty); `headerRequestId` is the
 * `x-request-id` response header.
 */
export function apiErrorFromAnswer(status: number, body: unknown, headerRequestId?: string | null): ApiError {
  const b = typeof body === 'object' && body !== null && !Array.isArray(body) ? (body as Record<string, unknown>) : {};
  const detail = text(b.detail_ar);
  return new ApiError({
    status,
    message: text(b.title) ?? detail,
    code: text(b.code),
    detailAr: detail,
    requestId: text(b.request_id) ?? text(headerRequestId ?? undefined),
    fields: fieldsOf(b.fields),
    canSwitch: typeof b.can_switch === 'boolean' ? b.can_switch : undefined,
    reason: text(b.reason),
    blockers: Array.isArray(b.blockers) ? b.blockers : undefined,
    available: finite(b.available),
    required: finite(b.required),
    pendingPosSessions: Array.isArray(b.pending_pos_sessions) ? b.pending_pos_sessions : undefined,
    retryAfterSeconds: finite(b.retry_after_seconds),
  });
}

/** True for an aborted request: never an error message. */
export function isAbort(error: unknown): boolean {
  return typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'AbortError';
}
