// Builds the test-only pages of e2e/fixtures/ into dist-e2e/ with the app's
// "@/" alias, React and Tailwind plugins, so what they mount looks as it does
// in the app. Nothing of them reaches dist/ or dist-web/.
import { readdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import tailwindcss from '@tailwindcss/vite';
import react from '@vitejs/plugin-react';
import { build } from 'vite';

const E2E_ROOT = dirname(fileURLToPath(import.meta.url));
const WEB_ROOT = resolve(E2E_ROOT, '..');
export const FIXTURES = join(E2E_ROOT, 'fixtures');
export const DIST_E2E = join(WEB_ROOT, 'dist-e2e');

// The build settings the app's modules read, the same for every test page: the
// pages answer their own requests, so no address here is ever reached.
export const FIXTURE_CONFIG = {
  apiUrl: 'http://api.fixture.test',
  desktop: false,
  uiVersion: '20260101.1.0',
  supabaseUrl: 'http://id.fixture.test',
  supabaseAnonKey: 'fixture',
  downloadPage: 'https://qalamor.app/download',
  supportWhatsapp: '',
  currentSystemUrl: '',
  publicWebUrl: '',
};

/** Every fixtures/*.html page, built with its modules, plus the app's public/ files. */
export async function buildFixtures(): Promise<void> {
  const pages = readdirSync(FIXTURES).filter((name) => name.endsWith('.html'));
  const input = Object.fromEntries(pages.map((name) => [name.slice(0, -'.html'.length), join(FIXTURES, name)]));
  // The test runner sets NODE_ENV=test, which would give React's development build.
  const nodeEnv = process.env.NODE_ENV;
  process.env.NODE_ENV = 'production';
  try {
    await build({
      configFile: false,
      envDir: false,
      root: FIXTURES,
      base: '/',
      mode: 'production',
      logLevel: 'warn',
      publicDir: join(WEB_ROOT, 'public'),
      plugins: [react(), tailwindcss()],
      resolve: { alias: { '@': join(WEB_ROOT, 'src') } },
      define: { __QALAMOR_CONFIG__: JSON.stringify(FIXTURE_CONFIG) },
      build: { outDir: DIST_E2E, emptyOutDir: true, assetsDir: 'assets', rolldownOptions: { input } },
    });
  } finally {
    if (nodeEnv === undefined) delete process.env.NODE_ENV;
    else process.env.NODE_ENV = nodeEnv;
  }
}
