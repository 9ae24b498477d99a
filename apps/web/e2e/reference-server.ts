// The project's reference back end and identity service (apps/server) for the
// browser tests: a private data directory, demo data with a password made per
// run, its own settings file and port. The web UI is built against that port
// into a folder of its own, so the other tests' build stays as it is.
import { spawn, spawnSync, type ChildProcess } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { executable, launchChromium } from './browser';
import { WEB_ROOT } from './build-web';
import { startStaticServer, type StaticServer } from './static-server';

const REPO = resolve(WEB_ROOT, '../..');

/** QALAMOR_SERVER_BIN, else the repository's build/server/qalamor-server; null when neither exists. */
export function findServerBinary(): string | null {
  const chosen = process.env.QALAMOR_SERVER_BIN;
  if (chosen) return executable(chosen) ? chosen : null;
  const built = join(REPO, 'build/server/qalamor-server');
  return executable(built) ? built : null;
}

/** A port that was free a moment ago on 127.0.0.1. */
export function freePort(): Promise<number> {
  return new Promise((resolvePort, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const address = probe.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      probe.close(() => resolvePort(port));
    });
  });
}

export interface TestSettings {
  readonly dir: string;
  readonly file: string;
  readonly origin: string;
  readonly port: number;
}

/** The repository's settings with the API, identity and current system on `port`. */
export function writeTestSettings(port: number): TestSettings {
  const dir = mkdtempSync(join(tmpdir(), 'qalamor-e2e-'));
  const origin = `http://127.0.0.1:${port}`;
  const settings = JSON.parse(readFileSync(join(REPO, 'config/settings.json'), 'utf8')) as Record<string, unknown>;
  Object.assign(settings, { api_base_url: origin, identity_url: origin, current_system_url: origin });
  const file = join(dir, 'settings.json');
  writeFileSync(file, JSON.stringify(settings, null, 2));
  return { dir, file, origin, port };
}

/** Builds the web UI against `settingsFile` into `outDir` (under apps/web, git-ignored as dist-*). */
export function buildWebAgainst(settingsFile: string, outDir: string): void {
  const { NODE_ENV: _dropped, ...env } = process.env;
  const done = spawnSync(
    process.execPath,
    [join(WEB_ROOT, 'node_modules/vite/bin/vite.js'), 'build', '--logLevel', 'warn', '--outDir', outDir],
    { cwd: WEB_ROOT, env: { ...env, QALAMOR_TARGET: 'web', QALAMOR_SETTINGS: settingsFile }, stdio: 'inherit' },
  );
  if (done.status !== 0) throw new Error(`web build for the reference server failed (${done.status ?? done.signal})`);
}

export interface ReferenceServer {
  readonly origin: string;
  readonly demoPassword: string;
  readonly log: () => string;
  stop(): Promise<void>;
}

export interface StartOptions {
  binary: string;
  settings: TestSettings;
  /** The browser origin of the UI: allowed to call, and where hand-offs land. */
  uiOrigin: string;
  /** Serves the routes that let a test choose e-invoicing outcomes. */
  testMode?: boolean;
}

async function waitReady(origin: string, child: ChildProcess, log: () => string): Promise<void> {
  const deadline = Date.now() + 20_000;
  while (Date.now() < deadline) {
    if (child.exitCode !== null) throw new Error(`qalamor-server exited (${child.exitCode}):\n${log()}`);
    try {
      const res = await fetch(`${origin}/v1/meta/app-config`);
      if (res.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`qalamor-server did not answer within 20 s:\n${log()}`);
}

export async function startReferenceServer(options: StartOptions): Promise<ReferenceServer> {
  const demoPassword = `e2e-${randomBytes(9).toString('base64url')}1`;
  const data = join(options.settings.dir, 'data');
  const child = spawn(
    options.binary,
    [
      '--listen',
      `127.0.0.1:${options.settings.port}`,
      '--data',
      data,
      '--demo',
      '--settings',
      options.settings.file,
      '--allow-origin',
      options.uiOrigin,
      '--ui-url',
      options.uiOrigin,
      '--current-system-url',
      options.settings.origin,
      '--threads',
      '16',
      ...(options.testMode ? ['--test-mode'] : []),
    ],
    { env: { ...process.env, QALAMOR_DEMO_PASSWORD: demoPassword }, stdio: ['ignore', 'pipe', 'pipe'] },
  );
  let output = '';
  child.stdout?.on('data', (chunk: Buffer) => (output += chunk.toString()));
  child.stderr?.on('data', (chunk: Buffer) => (output += chunk.toString()));
  const log = () => output;
  try {
    await waitReady(options.settings.origin, child, log);
  } catch (e) {
    child.kill('SIGKILL');
    throw e;
  }
  return {
    origin: options.settings.origin,
    demoPassword,
    log,
    stop: () =>
      new Promise<void>((resolveStop) => {
        if (child.exitCode !== null) {
          resolveStop();
          return;
        }
        const force = setTimeout(() => child.kill('SIGKILL'), 5_000);
        child.once('exit', () => {
          clearTimeout(force);
          resolveStop();
        });
        child.kill('SIGTERM');
      }),
  };
}

export function removeDir(dir: string): void {
  rmSync(dir, { recursive: true, force: true });
}

export interface ServerStack {
  readonly settings: TestSettings;
  readonly api: ReferenceServer;
  readonly ui: StaticServer;
  readonly browser: Browser;
  close(): Promise<void>;
}

/**
 * The reference server with demo data, the web UI built against it into
 * `dist-<name>/` and served as the host serves it, and a browser.
 */
export async function startServerStack(binary: string, name: string, options: { testMode?: boolean } = {}): Promise<ServerStack> {
  const settings = writeTestSettings(await freePort());
  const dist = join(WEB_ROOT, `dist-${name}`);
  buildWebAgainst(settings.file, dist);
  const ui = await startStaticServer({ root: dist, connectSources: [settings.origin] });
  const api = await startReferenceServer({ binary, settings, uiOrigin: ui.origin, testMode: options.testMode });
  const browser = await launchChromium();
  return {
    settings,
    api,
    ui,
    browser,
    close: async () => {
      await browser.close();
      await ui.close();
      await api.stop();
      removeDir(settings.dir);
    },
  };
}

/** The demo owner, whose password each run makes. */
export const DEMO_OWNER = 'owner@alnoor.example';

/** Fills and sends the sign-in page that is on screen. */
export async function submitSignIn(page: Page, password: string, email = DEMO_OWNER): Promise<void> {
  await page.locator('[data-page="SignIn"]').waitFor();
  await page.getByLabel('البريد الإلكتروني').fill(email);
  await page.getByLabel('كلمة المرور', { exact: true }).fill(password);
  await page.getByRole('button', { name: 'تسجيل الدخول' }).click();
}
