import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { config } from '@/lib/core/config';
import { ApiError } from './api-error';
import { apiBlob, apiGet, apiRaw, apiSend, apiUpload, SESSION_REPLACED_KEY } from './request';
import { resetApiSession, setApiSession, trackSignIn } from './session-seam';
import { STATUS_TEXT_AR } from './strings';
import { deferred, json, stubFetch } from './testing/fetch-stub';
import { getV2Lock, openV2Grace, resetV2Locks, subscribeV2Locks } from './v2-lock';

function fakeSession(refresh?: () => Promise<boolean>) {
  let token = 'old-token';
  const session = {
    getAccessToken: vi.fn<() => string | null>(() => token),
    refresh: vi.fn<() => Promise<boolean>>(
      refresh ??
        (async () => {
          token = 'new-token';
          return true;
        }),
    ),
    forceSignOut: vi.fn<() => Promise<void>>(async () => undefined),
  };
  setApiSession(session);
  return session;
}

const failure = (p: Promise<unknown>) =>
  p.then(
    () => {
      throw new Error('expected a failure');
    },
    (e: unknown) => e,
  );

beforeEach(() => {
  resetApiSession();
  resetV2Locks();
  sessionStorage.clear();
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('sending', () => {
  it('sends the headers, the base URL, the path and the query', async () => {
    fakeSession();
    const seen = stubFetch(() => json(200, { ok: 1 }));
    await expect(apiGet('/v1/companies/c%201/invoices', { query: { q: '', page: 2 } })).resolves.toEqual({ ok: 1 });
    const [req] = seen;
    expect(`${req!.url.origin}${req!.url.pathname}${req!.url.search}`).toBe(`${config.apiUrl}/v1/companies/c%201/invoices?page=2`);
    expect(req!.headers.get('accept')).toBe('application/json, application/problem+json');
    expect(req!.headers.get('authorization')).toBe('Bearer old-token');
    expect(req!.headers.get('x-client')).toMatch(/^desktop\/unknown\+ui\.[A-Za-z0-9._-]+ \(unknown-unknown\)$/);
    expect(req!.headers.has('content-type')).toBe(false);
  });

  it('sends no Authorization without a session', async () => {
    const seen = stubFetch(() => json(200, {}));
    await apiGet('/v1/meta/app-config');
    expect(seen[0]!.headers.has('authorization')).toBe(false);
  });

  it.each([
    ['POST', { id: 'x', name: 'ن' }, '{"id":"x","name":"ن"}', 'application/json'],
    ['PATCH', { a: 1 }, '{"a":1}', 'application/json'],
    ['DELETE', { id: 'x' }, undefined, null],
    ['POST', undefined, undefined, null],
  ])('%s with %j sends body %j', async (method, body, sent, type) => {
    const seen = stubFetch(() => json(204));
    await expect(apiSend(method, '/v1/companies/c/x', body)).resolves.toBeUndefined();
    expect(seen[0]!.method).toBe(method);
    expect(seen[0]!.body).toBe(sent);
    expect(seen[0]!.headers.get('content-type')).toBe(type);
  });

  it('uploads form data as it is, leaving the content type to the platform', async () => {
    const seen = stubFetch(() => json(201, { id: 'f' }));
    const form = new FormData();
    form.append('file', new Blob(['x']), 'a.pdf');
    await expect(apiUpload('/v1/companies/c/attachments', form)).resolves.toEqual({ id: 'f' });
    expect(seen[0]!.body).toBe(form);
    expect(seen[0]!.headers.has('content-type')).toBe(false);
  });

  it('blob and raw requests accept any type', async () => {
    const seen = stubFetch(() => new Response('PDF', { status: 200, headers: { 'content-disposition': 'x' } }));
    const blob = await apiBlob('/v1/companies/c/invoices/1/pdf');
    expect(await blob.text()).toBe('PDF');
    const res = await apiRaw('GET', '/v1/companies/c/exports/1');
    expect(res.headers.get('content-disposition')).toBe('x');
    expect(seen.map((r) => r.headers.get('accept'))).toEqual(['*/*', '*/*']);
  });

  it.each(['invoices', 'https://elsewhere.example/v1', '@elsewhere.example/v1/me', '/v2/me', '/v10/me'])(
    'refuses the path %j before sending',
    async (path) => {
      const seen = stubFetch(() => json(200, {}));
      await expect(apiGet(path)).rejects.toBeInstanceOf(TypeError);
      expect(seen).toHaveLength(0);
    },
  );
});

describe('answers', () => {
  it('builds ApiError from a JSON problem body and the request id header', async () => {
    stubFetch(() => json(409, { code: 'business_rule', detail_ar: 'السند مرحّل' }, { 'x-request-id': 'req-1' }));
    const e = await failure(apiGet('/v1/companies/c/receipts/1'));
    expect(e).toBeInstanceOf(ApiError);
    expect(e).toMatchObject({ status: 409, code: 'business_rule', detailAr: 'السند مرحّل', requestId: 'req-1' });
  });

  it.each([
    ['a body that is not JSON by type', new Response('<html>', { status: 502, headers: { 'content-type': 'text/html' } })],
    ['an unreadable JSON body', new Response('{oops', { status: 502, headers: { 'content-type': 'application/json' } })],
  ])('%s counts as empty', async (_label, res) => {
    stubFetch(() => res);
    const e = await failure(apiGet('/v1/me'));
    expect(e).toMatchObject({ status: 502, code: undefined, message: 'HTTP 502' });
  });

  it('turns a thrown fetch into network_error with status 0', async () => {
    stubFetch(() => {
      throw new TypeError('Load failed');
    });
    const e = await failure(apiGet('/v1/me'));
    expect(e).toMatchObject({ name: 'ApiError', status: 0, code: 'network_error', detailAr: STATUS_TEXT_AR[0] });
  });

  it('passes an abort on unchanged', async () => {
    const abort = new DOMException('gone', 'AbortError');
    stubFetch(() => {
      throw abort;
    });
    await expect(apiGet('/v1/me')).rejects.toBe(abort);
  });

  it('answers nothing for 204 and an empty 200', async () => {
    stubFetch((_r, i) => (i === 0 ? json(204) : new Response('', { status: 200 })));
    await expect(apiGet('/v1/me')).resolves.toBeUndefined();
    await expect(apiGet('/v1/me')).resolves.toBeUndefined();
  });

  it('reports a success answer that is not JSON as an ApiError', async () => {
    stubFetch(() => new Response('<html>', { status: 200, headers: { 'x-request-id': 'r-9' } }));
    await expect(apiGet('/v1/me')).rejects.toMatchObject({ name: 'ApiError', status: 200, requestId: 'r-9' });
  });
});

describe('expired token', () => {
  it('two concurrent 401s share one refresh, then both retry with the new token', async () => {
    const refreshed = deferred<boolean>();
    const session = fakeSession();
    session.refresh.mockImplementation(async () => {
      const ok = await refreshed.promise;
      session.getAccessToken.mockReturnValue('new-token');
      return ok;
    });
    const seen = stubFetch((req) =>
      req.headers.get('authorization') === 'Bearer new-token' ? json(200, { path: req.path }) : json(401, {}),
    );
    const a = apiGet('/v1/companies/c/invoices');
    const b = apiGet('/v1/companies/c/customers');
    await vi.waitFor(() => expect(seen).toHaveLength(2));
    refreshed.resolve(true);
    await expect(a).resolves.toEqual({ path: '/v1/companies/c/invoices' });
    await expect(b).resolves.toEqual({ path: '/v1/companies/c/customers' });
    expect(session.refresh).toHaveBeenCalledTimes(1);
    expect(session.forceSignOut).not.toHaveBeenCalled();
  });

  it('a failed refresh makes one forced sign-out and both callers see session_expired', async () => {
    const session = fakeSession(async () => false);
    const signedOut = deferred<void>();
    session.forceSignOut.mockImplementation(() => signedOut.promise);
    stubFetch(() => json(401, { request_id: 'r-401' }));
    const a = failure(apiGet('/v1/me'));
    const b = failure(apiSend('POST', '/v1/companies/c/invoices', { id: 'i1' }));
    await vi.waitFor(() => expect(session.forceSignOut).toHaveBeenCalledTimes(1));
    signedOut.resolve();
    const [ea, eb] = await Promise.all([a, b]);
    for (const e of [ea, eb]) {
      expect(e).toMatchObject({ name: 'ApiError', status: 401, code: 'session_expired', detailAr: STATUS_TEXT_AR[401] });
    }
    expect(session.refresh).toHaveBeenCalledTimes(1);
    expect(session.forceSignOut).toHaveBeenCalledTimes(1);
  });

  it('a 401 after a good refresh still ends as session_expired with a sign-out', async () => {
    const session = fakeSession();
    const seen = stubFetch(() => json(401, {}));
    await expect(apiGet('/v1/me')).rejects.toMatchObject({ code: 'session_expired' });
    expect(seen).toHaveLength(2);
    expect(session.forceSignOut).toHaveBeenCalledTimes(1);
  });

  it('a refresh that throws counts as failed', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const session = fakeSession(async () => Promise.reject(new Error('offline')));
    stubFetch(() => json(401, {}));
    await expect(apiGet('/v1/me')).rejects.toMatchObject({ code: 'session_expired' });
    expect(session.forceSignOut).toHaveBeenCalledTimes(1);
  });
});

describe('replaced session', () => {
  const replaced = () => json(401, { code: 'session_replaced', detail_ar: 'سُجّل الدخول بحسابك من جهاز آخر.' });

  it('waits for a sign-in that is finishing, retries once and succeeds without signing out', async () => {
    const session = fakeSession();
    const signIn = deferred<void>();
    let answered = 0;
    const seen = stubFetch(() => (answered++ === 0 ? replaced() : json(200, { ok: true })));
    trackSignIn(signIn.promise);
    const call = apiGet('/v1/me');
    await vi.waitFor(() => expect(seen).toHaveLength(1));
    signIn.resolve();
    await expect(call).resolves.toEqual({ ok: true });
    expect(seen).toHaveLength(2);
    expect(session.refresh).not.toHaveBeenCalled();
    expect(session.forceSignOut).not.toHaveBeenCalled();
  });

  it('retries once when a sign-in finished after the request started', async () => {
    fakeSession();
    const gate = deferred<void>();
    let answered = 0;
    const seen = stubFetch(async () => {
      if (answered++ > 0) return json(200, { ok: true });
      await gate.promise;
      return replaced();
    });
    const call = apiGet('/v1/me');
    await vi.waitFor(() => expect(seen).toHaveLength(1));
    await trackSignIn(Promise.resolve());
    gate.resolve();
    await expect(call).resolves.toEqual({ ok: true });
  });

  it('without a newer sign-in keeps the reason, signs out once and throws the 401', async () => {
    const session = fakeSession();
    const seen = stubFetch(() => replaced());
    const e = await failure(apiGet('/v1/me'));
    expect(e).toMatchObject({ status: 401, code: 'session_replaced', detailAr: 'سُجّل الدخول بحسابك من جهاز آخر.' });
    expect(seen).toHaveLength(1);
    expect(sessionStorage.getItem(SESSION_REPLACED_KEY)).toBe('سُجّل الدخول بحسابك من جهاز آخر.');
    expect(session.forceSignOut).toHaveBeenCalledTimes(1);
    expect(session.refresh).not.toHaveBeenCalled();
  });

  it('replaced again after the retry signs out', async () => {
    const session = fakeSession();
    const seen = stubFetch(() => replaced());
    trackSignIn(Promise.resolve());
    await expect(apiGet('/v1/me')).rejects.toMatchObject({ code: 'session_replaced' });
    expect(seen).toHaveLength(2);
    expect(session.forceSignOut).toHaveBeenCalledTimes(1);
  });
});

describe('new-system rule', () => {
  const notEnabled = (canSwitch: boolean) => json(403, { code: 'v2_not_enabled', can_switch: canSwitch });

  it('inside the grace window waits 1.5 s and sends again', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
    openV2Grace();
    vi.advanceTimersByTime(3000); // the answer comes 3 s after the switch
    let answered = 0;
    const seen = stubFetch(() => (answered++ === 0 ? notEnabled(true) : json(200, { rows: [] })));
    const call = apiGet('/v1/companies/ABC/invoices');
    await vi.advanceTimersByTimeAsync(1499);
    expect(seen).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    await expect(call).resolves.toEqual({ rows: [] });
    expect(seen).toHaveLength(2);
    expect(getV2Lock('abc')).toBeUndefined();
  });

  it('gives up after four retries and records the lock', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
    openV2Grace();
    const seen = stubFetch(() => notEnabled(false));
    const call = failure(apiGet('/v1/companies/ABC/invoices'));
    await vi.advanceTimersByTimeAsync(4 * 1500);
    expect(await call).toMatchObject({ code: 'v2_not_enabled' });
    expect(seen).toHaveLength(5);
    expect(getV2Lock('abc')).toEqual({ canSwitch: false });
  });

  it('outside the window records the lock at once, telling subscribers only of changes', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
    openV2Grace();
    vi.advanceTimersByTime(60_000);
    const told = vi.fn();
    subscribeV2Locks(told);
    const seen = stubFetch(() => notEnabled(true));
    await expect(apiGet('/v1/companies/Co%20One/invoices')).rejects.toMatchObject({ code: 'v2_not_enabled', canSwitch: true });
    await expect(apiGet('/v1/companies/Co%20One/customers')).rejects.toMatchObject({ code: 'v2_not_enabled' });
    expect(seen).toHaveLength(2);
    expect(getV2Lock('co one')).toEqual({ canSwitch: true });
    expect(told).toHaveBeenCalledTimes(1);
  });

  it('an abort during the wait ends it at once', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
    openV2Grace();
    const seen = stubFetch(() => notEnabled(true));
    const controller = new AbortController();
    const call = failure(apiGet('/v1/companies/abc/invoices', { signal: controller.signal }));
    await vi.advanceTimersByTimeAsync(100);
    controller.abort();
    expect(await call).toMatchObject({ name: 'AbortError' });
    expect(seen).toHaveLength(1);
  });
});

describe('writes', () => {
  it('a 504 on a create with an id carries the client id; the retry sends the same id', async () => {
    const seen = stubFetch(() => json(504, {}));
    const body = { id: '2b1f6c3e-8a40-4a51-9d1e-0c5a3f7e9b21', customer_id: 'c1' };
    const first = await failure(apiSend('POST', '/v1/companies/c/invoices', body));
    expect(first).toMatchObject({ status: 504, carriesClientId: true });
    await failure(apiSend('POST', '/v1/companies/c/invoices', body));
    expect(seen.map((r) => JSON.parse(String(r.body)).id)).toEqual([body.id, body.id]);
  });

  it.each([
    ['a write without an id', { name: 'x' }, false],
    ['a write with request_id', { request_id: 'r' }, true],
  ])('no answer on %s is status 0 with carriesClientId %s', async (_label, body, want) => {
    stubFetch(() => {
      throw new TypeError('Failed to fetch');
    });
    const e = await failure(apiSend('POST', '/v1/companies/c/receipts', body));
    expect(e).toMatchObject({ status: 0, code: 'network_error', carriesClientId: want });
  });

  it('a DELETE body is never sent, so it carries no id', async () => {
    stubFetch(() => json(503, {}));
    await expect(apiSend('DELETE', '/v1/companies/c/invoices/1', { id: 'x' })).rejects.toMatchObject({
      carriesClientId: false,
    });
  });
});
