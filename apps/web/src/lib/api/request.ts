// Every request to the back end goes through here: headers, one ApiError for
// every failure, recovery from expired and replaced sessions, and the retry
// of a company that was just moved to the new system.
import { config } from '@/lib/core/config';
import { ApiError, apiErrorFromAnswer, isAbort } from './api-error';
import { hasClientId } from './client-id';
import { clientHeader } from './client-header';
import { buildQuery, type QueryRecord } from './query-string';
import { accessToken, currentSignIn, forceSignOutOnce, lastSignInFinish, refreshOnce } from './session-seam';
import { STATUS_TEXT_AR } from './strings';
import { companyIdOfPath, inV2Grace, recordV2Lock, V2_RETRIES, V2_RETRY_WAIT_MS } from './v2-lock';

export const SESSION_REPLACED_KEY = 'qalamor.sessionReplaced';

const ACCEPT_JSON = 'application/json, application/problem+json';
const ACCEPT_ANY = '*/*';

export type ApiBody = unknown;

interface Call {
  method: string;
  path: string;
  query?: QueryRecord;
  body?: ApiBody;
  accept: string;
  signal?: AbortSignal;
}

interface Answer {
  res: Response;
  /** The parsed problem body of a failed answer; undefined for a success. */
  problem: unknown;
}

function isFormData(body: unknown): body is FormData {
  return typeof FormData !== 'undefined' && body instanceof FormData;
}

function hasBody(body: unknown): boolean {
  return body !== undefined && body !== null;
}

// Paths are absolute under /v1: anything else could move the request (and the
// bearer token) to another host once joined to the base URL.
function checkPath(path: string): void {
  if (!/^\/v1(?:[/?#]|$)/.test(path)) throw new TypeError(`api path must begin with /v1: ${path}`);
}

async function readProblem(res: Response, signal?: AbortSignal): Promise<unknown> {
  const type = res.headers.get('content-type') ?? '';
  if (!type.includes('json')) return undefined;
  try {
    const raw = await res.text();
    return raw.trim() === '' ? undefined : (JSON.parse(raw) as unknown);
  } catch (e) {
    if (isAbort(e) || signal?.aborted) throw e;
    return undefined; // an unreadable body counts as empty
  }
}

function networkError(cause: unknown): ApiError {
  return new ApiError({ status: 0, code: 'network_error', cause });
}

async function attempt(call: Call, payload: BodyInit | undefined): Promise<Answer> {
  const headers = new Headers({ Accept: call.accept, 'X-Client': clientHeader() });
  if (payload !== undefined && !isFormData(payload)) headers.set('Content-Type', 'application/json');
  const token = await accessToken();
  if (token) headers.set('Authorization', `Bearer ${token}`);
  const url = `${config.apiUrl}${call.path}${buildQuery(call.query)}`;
  let res: Response;
  try {
    res = await fetch(url, { method: call.method, headers, body: payload, signal: call.signal });
  } catch (e) {
    if (isAbort(e) || call.signal?.aborted) throw e;
    throw networkError(e);
  }
  return { res, problem: res.ok ? undefined : await readProblem(res, call.signal) };
}

function errorOf(answer: Answer): ApiError {
  return apiErrorFromAnswer(answer.res.status, answer.problem, answer.res.headers.get('x-request-id'));
}

function problemCode(answer: Answer): unknown {
  const p = answer.problem;
  return typeof p === 'object' && p !== null ? (p as { code?: unknown }).code : undefined;
}

const isReplaced = (a: Answer): boolean => a.res.status === 401 && problemCode(a) === 'session_replaced';

function rememberReplaced(text: string): void {
  try {
    sessionStorage.setItem(SESSION_REPLACED_KEY, text);
  } catch {
    // Storage refused: the sign-in page simply shows no reason.
  }
}

function wait(ms: number, signal?: AbortSignal): Promise<void> {
  return new Promise((resolve, reject) => {
    const aborted = () => signal?.reason ?? new DOMException('The operation was aborted.', 'AbortError');
    if (signal?.aborted) {
      reject(aborted());
      return;
    }
    const timer = setTimeout(() => {
      signal?.removeEventListener('abort', onAbort);
      resolve();
    }, ms);
    function onAbort() {
      clearTimeout(timer);
      reject(aborted());
    }
    signal?.addEventListener('abort', onAbort, { once: true });
  });
}

/** One answer after the session rules; a 401 that cannot be recovered throws. */
async function answerWithSession(call: Call, payload: BodyInit | undefined, startedAt: number): Promise<Answer> {
  let answer = await attempt(call, payload);

  if (isReplaced(answer)) {
    const signIn = currentSignIn();
    if (signIn) await signIn.catch(() => undefined);
    if (signIn || lastSignInFinish() >= startedAt) answer = await attempt(call, payload);
    if (isReplaced(answer)) {
      const error = errorOf(answer);
      rememberReplaced(error.detailAr);
      await forceSignOutOnce();
      throw error;
    }
  }

  if (answer.res.status === 401) {
    const refreshed = await refreshOnce();
    if (refreshed) answer = await attempt(call, payload);
    if (!refreshed || answer.res.status === 401) {
      const last = errorOf(answer);
      await forceSignOutOnce();
      throw new ApiError({
        status: 401,
        code: 'session_expired',
        message: 'session_expired',
        detailAr: STATUS_TEXT_AR[401],
        requestId: last.requestId,
      });
    }
  }
  return answer;
}

/** Sends the call until it has a success answer; every failure is thrown as ApiError (or the abort). */
async function perform(call: Call): Promise<Response> {
  checkPath(call.path);
  const startedAt = Date.now();
  const payload: BodyInit | undefined = !hasBody(call.body) ? undefined : isFormData(call.body) ? call.body : JSON.stringify(call.body);
  for (let v2Retries = 0; ; v2Retries++) {
    const answer = await answerWithSession(call, payload, startedAt);
    if (answer.res.ok) return answer.res;
    const error = errorOf(answer);
    if (error.code !== 'v2_not_enabled') throw error;
    if (v2Retries < V2_RETRIES && inV2Grace()) {
      await wait(V2_RETRY_WAIT_MS, call.signal);
      continue;
    }
    const companyId = companyIdOfPath(call.path);
    if (companyId) recordV2Lock(companyId, error.canSwitch === true);
    throw error;
  }
}

async function jsonOf<T>(res: Response, signal?: AbortSignal): Promise<T> {
  if (res.status === 204) return undefined as T;
  let raw: string;
  try {
    raw = await res.text();
  } catch (e) {
    if (isAbort(e) || signal?.aborted) throw e;
    throw networkError(e);
  }
  if (raw.trim() === '') return undefined as T;
  try {
    return JSON.parse(raw) as T;
  } catch (e) {
    throw new ApiError({
      status: res.status,
      message: 'answer is not JSON',
      requestId: res.headers.get('x-request-id') ?? undefined,
      cause: e,
    });
  }
}

export interface GetOptions {
  query?: QueryRecord;
  signal?: AbortSignal;
}

export interface SendOptions {
  signal?: AbortSignal;
}

export type WriteMethod = 'POST' | 'PUT' | 'PATCH' | 'DELETE';

/** `GET` of a JSON resource; nothing for 204. */
export async function apiGet<T = unknown>(path: string, options: GetOptions = {}): Promise<T> {
  const res = await perform({ method: 'GET', path, query: options.query, accept: ACCEPT_JSON, signal: options.signal });
  return jsonOf<T>(res, options.signal);
}

/**
 * A write with a JSON body (none is sent for DELETE). A failure tells, in
 * `carriesClientId`, whether the body carried a client-made id.
 */
export async function apiSend<T = unknown>(
  method: WriteMethod | string,
  path: string,
  body?: ApiBody,
  options: SendOptions = {},
): Promise<T> {
  const sent = method.toUpperCase() === 'DELETE' ? undefined : body;
  try {
    const res = await perform({ method, path, body: sent, accept: ACCEPT_JSON, signal: options.signal });
    return await jsonOf<T>(res, options.signal);
  } catch (e) {
    if (e instanceof ApiError) e.carriesClientId = hasClientId(sent);
    throw e;
  }
}

/** `POST` of multipart form data. */
export async function apiUpload<T = unknown>(path: string, form: FormData, options: SendOptions = {}): Promise<T> {
  const res = await perform({ method: 'POST', path, body: form, accept: ACCEPT_JSON, signal: options.signal });
  return jsonOf<T>(res, options.signal);
}

/** `GET` accepting any media type; the body as bytes. */
export async function apiBlob(path: string, options: GetOptions = {}): Promise<Blob> {
  const res = await perform({ method: 'GET', path, query: options.query, accept: ACCEPT_ANY, signal: options.signal });
  try {
    return await res.blob();
  } catch (e) {
    if (isAbort(e) || options.signal?.aborted) throw e;
    throw networkError(e);
  }
}

export interface RawOptions {
  body?: ApiBody;
  signal?: AbortSignal;
}

/** The raw success response, for downloads whose headers matter; failures still throw ApiError. */
export function apiRaw(method: string, path: string, options: RawOptions = {}): Promise<Response> {
  return perform({ method, path, body: options.body, accept: ACCEPT_ANY, signal: options.signal });
}
