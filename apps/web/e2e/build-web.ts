// Builds the web UI (dist-web/) once before the browser tests, the way
// `npm run build` does it but for the web target, then the test-only pages
// (dist-e2e/). QALAMOR_E2E_PREBUILT=1 uses the dist-web/ that is there.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildFixtures } from './build-fixture.ts';

export const WEB_ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const DIST_WEB = join(WEB_ROOT, 'dist-web');

function run(args: string[], env: NodeJS.ProcessEnv): void {
  const done = spawnSync(process.execPath, args, { cwd: WEB_ROOT, env, stdio: 'inherit' });
  if (done.status !== 0) throw new Error(`${args.join(' ')} failed (${done.status ?? done.signal})`);
}

function buildWeb(): void {
  if (process.env.QALAMOR_E2E_PREBUILT === '1') {
    if (!existsSync(join(DIST_WEB, 'index.html'))) throw new Error('QALAMOR_E2E_PREBUILT=1 but dist-web/ has no build');
    return;
  }
  // The test runner sets NODE_ENV=test, which would give a development build.
  const { NODE_ENV: _dropped, ...env } = process.env;
  run(['scripts/fonts.mjs'], env);
  run([join(WEB_ROOT, 'node_modules/vite/bin/vite.js'), 'build', '--logLevel', 'warn'], { ...env, QALAMOR_TARGET: 'web' });
}

export default async function setup(): Promise<void> {
  buildWeb();
  // The fixtures are small and made nowhere else, so they are always built.
  await buildFixtures();
}
