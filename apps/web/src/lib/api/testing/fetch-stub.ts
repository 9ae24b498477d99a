// A stand-in for the global fetch in tests: records every request and answers
// from a handler.
import { vi } from 'vitest';

export interface SeenRequest {
  method: string;
  url: URL;
  path: string;
  headers: Headers;
  body: BodyInit | null | undefined;
}

export type Handler = (req: SeenRequest, index: number) => Response | Promise<Response>;

export function json(status: number, body?: unknown, headers: Record<string, string> = {}): Response {
  if (status === 204) return new Response(null, { status, headers });
  return new Response(body === undefined ? null : JSON.stringify(body), {
    status,
    headers: { 'content-type': status >= 400 ? 'application/problem+json' : 'application/json', ...headers },
  });
}

/** Installs the stub; the returned list fills as requests arrive. */
export function stubFetch(handler: Handler): SeenRequest[] {
  const seen: SeenRequest[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: string, init: RequestInit = {}) => {
      if (init.signal?.aborted) throw init.signal.reason ?? new DOMException('aborted', 'AbortError');
      const url = new URL(input);
      const req: SeenRequest = {
        method: init.method ?? 'GET',
        url,
        path: url.pathname,
        headers: new Headers(init.headers),
        body: init.body,
      };
      seen.push(req);
      return handler(req, seen.length - 1);
    }),
  );
  return seen;
}

/** A promise with its resolve and reject in hand. */
export function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}
