// The UI's identity client library (@supabase/supabase-js from apps/web) against the real
// qalamor-server: sign-in, refresh, reading the user, password change, sign-out, link
// verification and sign-up, each in the shape the library sends and parses.
// Usage: node identity_client.test.mjs path/to/qalamor-server   (exit 77: skipped)
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';

const serverBin = process.argv[2];
const webDir = process.env.QALAMOR_WEB_DIR ?? '';
if (!existsSync(join(webDir, 'node_modules', '@supabase', 'supabase-js'))) {
  console.log(`skipped: no @supabase/supabase-js under ${webDir} (run npm ci in apps/web)`);
  process.exit(77);
}
const { createClient } = createRequire(join(webDir, 'package.json'))('@supabase/supabase-js');
const settings = JSON.parse(readFileSync(process.env.QALAMOR_SETTINGS, 'utf8'));
const key = settings.identity_publishable_key;
const demoPassword = 'demo pass 2026';

function startServer(dataDir) {
  // The repository's settings name no current system; this one plays it for the hand-off.
  const args = ['--listen', '127.0.0.1:0', '--data', dataDir, '--demo', '--current-system-url', 'http://current-system.test'];
  const child = spawn(serverBin, args, {
    env: { ...process.env, QALAMOR_DEMO_PASSWORD: demoPassword },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`server did not start: ${out}`)), 20000);
    child.on('exit', (code) => reject(new Error(`server exited with ${code}: ${out}`)));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/listening on (http:\/\/127\.0\.0\.1:\d+)/);
      if (m) {
        clearTimeout(timer);
        child.removeAllListeners('exit');
        resolve({ child, url: m[1] });
      }
    });
  });
}

// Node 20 has no WebSocket; the realtime part of the library is never used here.
class NoWebSocket {
  constructor() {
    throw new Error('realtime is not used');
  }
}

// The client as the UI makes it: no URL sessions, implicit flow, its own storage key.
function client(url, storageKey = 'qalamor.web.auth') {
  const store = new Map();
  return createClient(url, key, {
    realtime: { transport: NoWebSocket },
    auth: {
      storageKey,
      storage: { getItem: (k) => store.get(k) ?? null, setItem: (k, v) => store.set(k, v), removeItem: (k) => store.delete(k) },
      persistSession: true,
      autoRefreshToken: false,
      detectSessionInUrl: false,
      flowType: 'implicit',
    },
  });
}

async function api(url, path, token, init = {}) {
  const res = await fetch(url + path, {
    ...init,
    headers: { authorization: `Bearer ${token}`, 'content-type': 'application/json', ...(init.headers ?? {}) },
  });
  const text = await res.text();
  return { status: res.status, body: text ? JSON.parse(text) : null, headers: res.headers };
}

async function main() {
  const dataDir = mkdtempSync(join(tmpdir(), 'qalamor-identity-'));
  const { child, url } = await startServer(dataDir);
  try {
    const email = 'owner@alnoor.example';
    const ui = client(url);

    const wrong = await ui.auth.signInWithPassword({ email, password: 'not the password 1' });
    assert.equal(wrong.error?.code, 'invalid_credentials');
    assert.equal(wrong.error?.status, 400);
    assert.match(wrong.error.message, /invalid login/i);

    const signedIn = await ui.auth.signInWithPassword({ email, password: demoPassword });
    assert.equal(signedIn.error, null);
    const first = signedIn.data.session;
    assert.equal(signedIn.data.user.email, email);
    assert.ok(first.access_token && first.refresh_token && first.expires_at > Date.now() / 1000);
    assert.equal(first.token_type, 'bearer');

    const me = await api(url, '/v1/me', first.access_token);
    assert.equal(me.status, 200);
    assert.equal(me.body.companies[0].name_ar, 'شركة النور للتجارة');
    assert.equal(me.body.companies[0].role, 'owner');

    const refreshed = await ui.auth.refreshSession();
    assert.equal(refreshed.error, null);
    const second = refreshed.data.session;
    assert.notEqual(second.refresh_token, first.refresh_token);
    assert.equal((await api(url, '/v1/me', second.access_token)).status, 200);
    const reused = await fetch(`${url}/auth/v1/token?grant_type=refresh_token`, {
      method: 'POST',
      headers: { apikey: key, 'content-type': 'application/json' },
      body: JSON.stringify({ refresh_token: first.refresh_token }),
    });
    assert.equal(reused.status, 400);
    assert.equal((await reused.json()).error_code, 'refresh_token_already_used');

    const read = await ui.auth.getUser();
    assert.equal(read.error, null);
    assert.equal(read.data.user.email, email);
    assert.equal(read.data.user.user_metadata.email_verified, true);

    const same = await ui.auth.updateUser({ password: demoPassword });
    assert.equal(same.error?.code, 'same_password');
    const weak = await ui.auth.updateUser({ password: 'short' });
    assert.equal(weak.error?.code, 'weak_password');
    assert.equal(weak.error?.name, 'AuthWeakPasswordError');
    assert.deepEqual(weak.error?.reasons, ['length', 'characters']);
    const tooLong = await ui.auth.updateUser({ password: `${'x'.repeat(300)}1` });
    assert.equal(tooLong.error?.code, 'weak_password');
    assert.match(tooLong.error.message, /at most 256 characters/);
    // A session signed in elsewhere before the change loses its refresh token; this one stays.
    const elsewhere = client(url, 'qalamor.web.auth.elsewhere');
    const before = (await elsewhere.auth.signInWithPassword({ email, password: demoPassword })).data.session;
    assert.ok(before);
    const changed = await ui.auth.updateUser({ password: 'brand new pass 7' });
    assert.equal(changed.error, null);
    assert.equal((await elsewhere.auth.refreshSession()).error?.code, 'refresh_token_not_found');
    assert.equal((await api(url, '/v1/me', before.access_token)).status, 401);
    assert.equal((await api(url, '/v1/me', (await ui.auth.getSession()).data.session.access_token)).status, 200);
    assert.equal((await client(url).auth.signInWithPassword({ email, password: demoPassword })).error?.code,
      'invalid_credentials');

    const other = client(url);
    const otherSession = (await other.auth.signInWithPassword({ email, password: 'brand new pass 7' })).data.session;
    assert.ok(otherSession);
    assert.equal((await ui.auth.signOut({ scope: 'others' })).error, null);
    assert.equal((await api(url, '/v1/me', otherSession.access_token)).status, 401);
    const current = (await ui.auth.getSession()).data.session;
    assert.equal((await api(url, '/v1/me', current.access_token)).status, 200);

    // The hand-off to the current system gives a one-time link that a second client verifies.
    const handoff = await api(url, '/api/v1-handoff', current.access_token, { method: 'POST' });
    assert.equal(handoff.status, 200);
    const fragment = new URLSearchParams(new URL(handoff.body.url).hash.slice(1));
    const linkClient = client(url, 'qalamor.web.auth.handoff');
    const verified = await linkClient.auth.verifyOtp({ type: 'magiclink', token_hash: fragment.get('token_hash') });
    assert.equal(verified.error, null);
    assert.equal(verified.data.user.email, email);
    const again = await client(url).auth.verifyOtp({ type: 'magiclink', token_hash: fragment.get('token_hash') });
    assert.equal(again.error?.code, 'otp_expired');

    assert.equal((await ui.auth.signOut({ scope: 'local' })).error, null);
    assert.equal((await ui.auth.getSession()).data.session, null);
    assert.equal((await api(url, '/v1/me', current.access_token)).status, 401);

    // Account creation is a plain POST, then a sign-in with the same credentials.
    const signup = await fetch(`${url}/auth/v1/signup`, {
      method: 'POST',
      headers: { apikey: key, authorization: `Bearer ${key}`, 'content-type': 'application/json' },
      body: JSON.stringify({
        email: 'new.user@alnoor.example',
        password: 'sign up pass 1',
        data: { full_name: 'مستخدم جديد', phone: '+962791234567', email_verified: false },
      }),
    });
    assert.equal(signup.status, 200);
    const fresh = await client(url).auth.signInWithPassword({ email: 'new.user@alnoor.example', password: 'sign up pass 1' });
    assert.equal(fresh.error, null);
    assert.equal(fresh.data.user.user_metadata.full_name, 'مستخدم جديد');
    assert.equal(fresh.data.user.user_metadata.email_verified, false);
    console.log('identity client: all checks passed');
  } finally {
    child.kill('SIGTERM');
    await new Promise((r) => child.once('exit', r));
    rmSync(dataDir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
