// Test support: the identity service and the back end behind the global
// fetch, answering the calls the real identity client makes. Sessions are
// numbered so a test can tell which one a request carried.
import { json, stubFetch, type SeenRequest } from '@/lib/api/testing/fetch-stub';

export interface FakeUser {
  id: string;
  email: string;
  password: string;
}

export interface FakeIdentity {
  readonly requests: SeenRequest[];
  /** Requests to the identity service, as "METHOD /path?query". */
  identityCalls(): string[];
  /** The body of a request as JSON. */
  bodyOf(req: SeenRequest): unknown;
  /** The access token of session n (1 for the first sign-in). */
  tokenOf(n: number): string;
  /** Session numbers the service no longer accepts. */
  readonly revoked: Set<number>;
}

export type BackEndHandler = (req: SeenRequest) => Response | Promise<Response>;

function b64url(text: string): string {
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

/** An unsigned token the client can read (it only decodes the payload). */
export function fakeJwt(sub: string, email: string, n: number, expiresInS = 3600): string {
  const exp = Math.floor(Date.now() / 1000) + expiresInS;
  return `${b64url('{"alg":"HS256","typ":"JWT"}')}.${b64url(JSON.stringify({ sub, email, exp, session: n, aud: 'authenticated' }))}.sig`;
}

function userJson(user: FakeUser) {
  return {
    id: user.id,
    aud: 'authenticated',
    role: 'authenticated',
    email: user.email,
    app_metadata: { provider: 'email' },
    user_metadata: { email_verified: true },
    created_at: '2026-01-01T00:00:00Z',
  };
}

/**
 * Installs the stub. `users` can sign in with their password; `backEnd`
 * answers everything outside `/auth/v1` (default: 404).
 */
export function installFakeIdentity(
  users: FakeUser[],
  backEnd: BackEndHandler = () => json(404, { code: 'not_found' }),
  magicLinks: Record<string, FakeUser> = {},
): FakeIdentity {
  const tokens = new Map<string, { n: number; user: FakeUser }>();
  const refreshTokens = new Map<string, { n: number; user: FakeUser }>();
  const byNumber = new Map<number, string>();
  const revoked = new Set<number>();
  let sessions = 0;

  function session(user: FakeUser) {
    const n = ++sessions;
    const access = fakeJwt(user.id, user.email, n);
    const refresh = `refresh-${n}`;
    tokens.set(access, { n, user });
    refreshTokens.set(refresh, { n, user });
    byNumber.set(n, access);
    return { access_token: access, refresh_token: refresh, token_type: 'bearer', expires_in: 3600, user: userJson(user) };
  }

  const bodyOf = (req: SeenRequest): unknown => (typeof req.body === 'string' ? JSON.parse(req.body) : undefined);

  function caller(req: SeenRequest) {
    const token = (req.headers.get('authorization') ?? '').replace(/^Bearer /, '');
    const found = tokens.get(token);
    return found && !revoked.has(found.n) ? found : undefined;
  }

  const requests = stubFetch(async (req) => {
    if (!req.path.startsWith('/auth/v1/')) return backEnd(req);
    const route = `${req.method} ${req.path}`;
    const grant = req.url.searchParams.get('grant_type');
    if (route === 'POST /auth/v1/token' && grant === 'password') {
      const { email, password } = bodyOf(req) as { email: string; password: string };
      const user = users.find((u) => u.email === email && u.password === password);
      if (!user) return json(400, { code: 400, error_code: 'invalid_credentials', msg: 'Invalid login credentials' });
      return json(200, session(user));
    }
    if (route === 'POST /auth/v1/token' && grant === 'refresh_token') {
      const { refresh_token: refresh } = bodyOf(req) as { refresh_token: string };
      const found = refreshTokens.get(refresh);
      if (!found || revoked.has(found.n)) {
        return json(400, { code: 400, error_code: 'refresh_token_not_found', msg: 'Invalid Refresh Token' });
      }
      return json(200, session(found.user));
    }
    if (route === 'POST /auth/v1/logout') {
      const found = caller(req);
      if (!found) return json(401, { code: 401, error_code: 'bad_jwt', msg: 'invalid JWT' });
      if (req.url.searchParams.get('scope') === 'others') {
        for (const [, s] of tokens) if (s.user.id === found.user.id && s.n !== found.n) revoked.add(s.n);
      } else {
        revoked.add(found.n);
      }
      return json(204);
    }
    if (route === 'PUT /auth/v1/user') {
      const found = caller(req);
      if (!found) return json(401, { code: 401, error_code: 'bad_jwt', msg: 'invalid JWT' });
      const { password } = bodyOf(req) as { password?: string };
      if (password === found.user.password) {
        return json(422, { code: 422, error_code: 'same_password', msg: 'New password should be different from the old password.' });
      }
      if (password !== undefined) found.user.password = password;
      return json(200, userJson(found.user));
    }
    if (route === 'GET /auth/v1/user') {
      const found = caller(req);
      if (!found) return json(401, { code: 401, error_code: 'bad_jwt', msg: 'invalid JWT' });
      return json(200, userJson(found.user));
    }
    if (route === 'POST /auth/v1/verify') {
      const { token_hash: hash } = bodyOf(req) as { token_hash: string };
      const user = magicLinks[hash];
      if (!user) return json(403, { code: 403, error_code: 'otp_expired', msg: 'Email link is invalid or has expired' });
      delete magicLinks[hash];
      return json(200, session(user));
    }
    return json(404, { code: 404, error_code: 'not_found', msg: 'not found' });
  });

  return {
    requests,
    identityCalls: () => requests.filter((r) => r.path.startsWith('/auth/v1/')).map((r) => `${r.method} ${r.path}${r.url.search}`),
    bodyOf,
    tokenOf: (n) => byNumber.get(n) ?? '',
    revoked,
  };
}
